/*
 * Lays out help on the three buttons of the examinee data window, one bevel per button, each
 * naming its button in maroon over navy lines; the confirmation bevel adds a purple note. A close
 * push button ends the window.
 */
#include "help/examineehelpwindow.h"

#include <QAbstractButton>

namespace aos {

ExamineeHelpWindow::ExamineeHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp4"), QStringLiteral("2000"))
{
    const QColor maroon(128, 0, 0);
    const QColor navy(0, 0, 128);
    const QColor purple(128, 0, 128);

    // Labels are numbered across all bevels in the order they are added, so these two are Label1
    // and Label2.
    QFrame *save = addBevel();
    addLine(QStringLiteral("\"Записать изменения\" - записывает список"), maroon, save);
    addLine(QStringLiteral("обучаемых в файл \"bou_surname.txt\"."), navy, save);

    QFrame *confirm = addBevel();
    addLine(QStringLiteral("\"Подтверждение ввода Ф.И.О.\" - записывает дату,"), maroon, confirm);
    addLine(QStringLiteral("фамилию и должность экзаменуемого в файл \"result.txt\"."), navy, confirm);
    addLine(QStringLiteral("Без подтверждения экзамен пройдёт без регистрации."), purple, confirm);

    QFrame *next = addBevel();
    addLine(QStringLiteral("\"Продолжить...\" - открывает следующее окно"), maroon, next);
    addLine(QStringLiteral("Контроля знаний."), navy, next);

    setCloseButton(textButton(QStringLiteral("Закрыть"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
