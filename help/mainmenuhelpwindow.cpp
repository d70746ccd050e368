/*
 * Lays out help on the three main-menu modes as three coloured group boxes: training,
 * password-guarded knowledge control, and results. Each box is titled and lettered in its own
 * colour. The window has a pale background, is centred on screen when shown, and closes through
 * one push button.
 */
#include "help/mainmenuhelpwindow.h"

#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QFrame>

namespace aos {

MainMenuHelpWindow::MainMenuHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp1"), QStringLiteral("    Помощь..."))
{
    form::setBackground(this, QColor(255, 255, 234));
    setCentredOnScreen(true);

    const QColor maroon(128, 0, 0);
    // addGroup returns the group box, and addLine's QWidget overload writes into its layout, so
    // each line joins the group it is given.
    QWidget *training = addGroup(QStringLiteral("Режим \"Обучение\""), QColor(0, 174, 174), maroon);
    addLine(QStringLiteral("Кнопка \"Обучение\" открывает окно выбора:"), maroon, training);
    addLine(QStringLiteral("вопросы по Правилам техники безопасности"), maroon, training);
    addLine(QStringLiteral("или вопросы по Правилам технической эксплуатации."), maroon, training);

    const QColor navy(0, 0, 128);
    QWidget *control = addGroup(QStringLiteral("Режим \"Контроль знаний\""), QColor(0, 128, 128), navy);
    addLine(QStringLiteral("Вход в Контроль знаний возможен только по паролю."), navy, control);
    addLine(QStringLiteral("Пароль запрашивается в окне ввода пароля."), navy, control);

    const QColor yellow(255, 255, 0);
    QWidget *results = addGroup(QStringLiteral("\"Результаты\""), QColor(0, 98, 49), yellow);
    addLine(QStringLiteral("Просмотр результатов Контроля знаний"), yellow, results);
    addLine(QStringLiteral("также возможен только по паролю."), yellow, results);

    setCloseButton(textButton(QStringLiteral("ЗАКРЫТЬ"), u"close"), QLatin1StringView("BitBtn1"));
}

} // namespace aos
