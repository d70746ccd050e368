/*
 * Lays out help on the registration window: a navy bevel on entering the question count, a maroon
 * bevel on the random draw, and a close push button.
 */
#include "help/registrationhelpwindow.h"

#include <QAbstractButton>

namespace aos {

RegistrationHelpWindow::RegistrationHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("TForm9"), QStringLiteral("2000"))
{
    const QColor navy(0, 0, 128);
    const QColor maroon(128, 0, 0);
    QFrame *start = addBevel();
    addLine(QStringLiteral("Чтобы начать Контроль знаний, введите"), navy, start);
    addLine(QStringLiteral("количество вопросов, которое назначил"), navy, start);
    addLine(QStringLiteral("экзаменуемому инструктор."), navy, start);
    // The numbering carries on across bevels, so these two lines are Label4 and Label5.
    QFrame *draw = addBevel();
    addLine(QStringLiteral("Вопросы будут выбраны с помощью"), maroon, draw);
    addLine(QStringLiteral("Генератора случайных чисел."), maroon, draw);

    setCloseButton(textButton(QStringLiteral("ВЫХОД"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
