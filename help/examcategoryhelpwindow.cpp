/*
 * Lays out help on choosing a staff category: a navy bevel on what the choice loads, a maroon
 * bevel on what to do when the bank file is damaged or missing, a red pointer to the manual, and a
 * close button.
 */
#include "help/examcategoryhelpwindow.h"

#include <QAbstractButton>

namespace aos {

ExamCategoryHelpWindow::ExamCategoryHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp3"), QStringLiteral("2000"))
{
    const QColor navy(0, 0, 128);
    // Each addLine given a bevel lands in that bevel's layout, so the lines are grouped by the
    // frame passed.
    QFrame *choice = addBevel();
    addLine(QStringLiteral("Выберите категорию персонала."), navy, choice);
    addLine(QStringLiteral("Выбор категории подключает её банк вопросов,"), navy, choice);
    addLine(QStringLiteral("который хранится в текстовом файле."), navy, choice);

    const QColor maroon(128, 0, 0);
    QFrame *failure = addBevel();
    addLine(QStringLiteral("Если этот файл повреждён или отсутствует,"), maroon, failure);
    addLine(QStringLiteral("система выдаст сообщение об ошибке,"), maroon, failure);
    addLine(QStringLiteral("и режим Контроля знаний нужно сразу покинуть."), maroon, failure);

    addLine(QStringLiteral("Подробнее - в Руководстве по эксплуатации программы."), Qt::red);

    setCloseButton(textButton(QStringLiteral("Закрыть"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
