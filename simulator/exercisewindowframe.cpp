/*
 * Provides the pieces the exercise windows share. paceActions() turns the fixed pace table into
 * menu actions that hand over a speed factor. exerciseFrame() places a menu bar of mode and pace
 * actions over a fixed-size diagram widget. showExerciseAlert() puts a message into the single
 * alert window and shows it.
 */
#include "simulator/exercisewindowframe.h"

#include "platform/interaction.h"
#include "simulator/exercisealertwindow.h"
#include "widgets/formkit.h"
#include "widgets/windowregistry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace aos::sim {

using form::named;
using namespace Qt::Literals::StringLiterals;

namespace {

// The painting paces of the settings menu, named by their nominal painting times.
struct PaceChoice
{
    const char16_t *text;
    const char *objectName;
    quint16 speedFactor;
};

// Each factor is ten times the seconds in its text, e.g. "5 с" gives 50. Three of the texts end in
// a trailing space.
constexpr PaceChoice kPaceChoices[] = {
    {u"1 с", "N11", 10}, {u"2 с", "N21", 20}, {u"5 с ", "N51", 50}, {u"10 с ", "N101", 100}, {u"30 с ", "N301", 300},
};

} // namespace

QList<QAction *> paceActions(QWidget *window, const std::function<void(quint16 speedFactor)> &choose)
{
    QList<QAction *> actions;
    for (const PaceChoice &pace : kPaceChoices) {
        QAction *action = form::menuAction(window, QString::fromUtf16(pace.text), QLatin1StringView(pace.objectName));
        // The factor is captured by value, so each action hands over its own row's factor even
        // after the loop has ended.
        QObject::connect(action, &QAction::triggered, window,
                         reporting([choose, factor = pace.speedFactor] { choose(factor); }));
        actions.append(action);
    }
    return actions;
}

QWidget *exerciseFrame(QWidget *window, QSize diagramSize, const QList<QAction *> &modeActions,
                       const QList<QAction *> &paceActions)
{
    QWidget *diagram = named(new QWidget(window), "Schema"_L1);
    diagram->setFixedSize(diagramSize);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize holds the window at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    form::addMenuBarWhenPolished(window, layout, "MainMenu1"_L1, [modeActions, paceActions](QMenuBar *bar) {
        bar->addActions(modeActions);
        QMenu *settingsMenu = named(bar->addMenu(u"Установки"_s), "N4"_L1);
        QMenu *paceMenu = named(settingsMenu->addMenu(u"Скорость закраски"_s), "N5"_L1);
        paceMenu->addActions(paceActions);
    });
    layout->addWidget(diagram);
    return diagram;
}

void showExerciseAlert(const QString &message)
{
    auto *alert = windows::instance<ExerciseAlertWindow>();
    // When no alert window is registered, the message is dropped without a word.
    if (!alert)
        return;
    alert->messageLabel->setText(message);
    windows::showNonModal(u"TForm15");
}

} // namespace aos::sim
