/*
 * Connects the filter exercise to its window: most handlers go through operate, which runs one
 * exercise operation, copies its texts and valve colours onto the widgets and lets the flow
 * painter release input it held meanwhile. The window is also the exercise's Display, so a check
 * paints the flow through paintPipe, which finds the named pipe on the diagram and hands its
 * stroke to the FlowPainter. A table of member pointers ties each read-out field to an exercise
 * text in both directions. A 10 ms timer, running only while the window is shown, drives the valve
 * movement display.
 */
#include "simulator/filterexercisewindow.h"

#include "mimic/verticalpipe.h"
#include "mimic/verticalvalve.h"
#include "platform/interaction.h"
#include "simulator/exercisewindowframe.h"
#include "simulator/flowpainter.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace aos {

using sim::FilterExercise;
using sim::Valve;
using namespace std::chrono_literals;

namespace {

// The read-outs and the texts of the exercise they show.
struct Readout
{
    // Member pointers let one table serve both directions: connectHandlers reads the field to
    // connect its edits, showExercise reads the text to fill it.
    QLineEdit *FilterExerciseWindow::*field;
    QString sim::ExerciseTexts::*text;
};

// A new read-out needs just an entry here to be kept in step with the exercise both ways.
constexpr Readout kReadouts[] = {
    {&FilterExerciseWindow::na2FlowEdit, &sim::ExerciseTexts::na2Flow},
    {&FilterExerciseWindow::solutionFlowEdit, &sim::ExerciseTexts::solutionFlow},
    {&FilterExerciseWindow::na4FlowEdit, &sim::ExerciseTexts::na4Flow},
    {&FilterExerciseWindow::topPressureEdit, &sim::ExerciseTexts::topPressure},
    {&FilterExerciseWindow::bottomPressureEdit, &sim::ExerciseTexts::bottomPressure},
    {&FilterExerciseWindow::solutionPressureEdit, &sim::ExerciseTexts::solutionPressure},
    {&FilterExerciseWindow::hardnessEdit, &sim::ExerciseTexts::hardness},
};

} // namespace

FilterExerciseWindow::FilterExerciseWindow(QWidget *parent)
    : QWidget(parent)
    , m_exercise(*this)
{
    setObjectName(QStringLiteral("Tform25"));
    // createMenu makes the diagram panel the later create steps build on, and the painter is made
    // on that panel once the pipes exist; handlers are connected last, when every widget they name
    // exists, and showExercise then fills in the exercise's first texts.
    createMenu();
    createDiagram();
    createReadouts();
    createControls();
    createCheckPanel();
    m_painter = new sim::FlowPainter(diagramPanel);

    // The timer is started in showEvent and stopped in hideEvent, not here.
    valveMovementTimer = new QTimer(this);
    valveMovementTimer->setObjectName(QStringLiteral("Timer1"));
    valveMovementTimer->setInterval(10ms);

    connectHandlers();
    showExercise();
    // It has no designed place: left to the window manager it would open in a corner.
    form::centreWhenFirstShown(this);
}

FilterExerciseWindow::~FilterExerciseWindow() = default;

bool FilterExerciseWindow::isPainting() const
{
    return m_painter->isPainting();
}

void FilterExerciseWindow::connectHandlers()
{
    connect(filteringAction, &QAction::triggered, this, reporting(this, &FilterExerciseWindow::chooseFiltering));
    connect(regenerationAction, &QAction::triggered, this, reporting(this, &FilterExerciseWindow::chooseRegeneration));
    connect(looseningAction, &QAction::triggered, this, reporting(this, &FilterExerciseWindow::chooseLoosening));
    connect(openNa1Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::openNa1));
    connect(closeNa1Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::closeNa1));
    connect(openNa2Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::openNa2Step));
    connect(closeNa2Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::closeNa2Step));
    connect(openNa4Picture, &PictureBox::clicked, this, reporting(this, &FilterExerciseWindow::openNa4Step));
    connect(closeNa4Picture, &PictureBox::clicked, this, reporting(this, &FilterExerciseWindow::closeNa4Step));
    connect(openNa5Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::openNa5));
    connect(closeNa5Button, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::closeNa5));
    connect(raiseHardnessButton, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::raiseHardness));
    connect(lowerHardnessButton, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::lowerHardness));
    connect(checkButton, &QPushButton::clicked, this, reporting(this, &FilterExerciseWindow::check));
    connect(resetButton, &QPushButton::clicked, this, reporting(this, &FilterExerciseWindow::reset));
    connect(closeButton, &QToolButton::clicked, this, reporting(this, &FilterExerciseWindow::closeWindow));
    connect(valveMovementTimer, &QTimer::timeout, this, reporting(this, &FilterExerciseWindow::showValveMovement));
    // What is typed into a read-out is what the exercise sees there.
    for (const Readout &readout : kReadouts) {
        // textEdited is emitted only for what the user types, not for setText, so showExercise
        // writing the exercise's texts back does not echo into the exercise.
        connect(this->*readout.field, &QLineEdit::textEdited, this,
                reporting([this, readout](const QString &text) { m_exercise.texts().*readout.text = text; }));
    }
}

void FilterExerciseWindow::chooseFiltering()
{
    // A mode choice shows its outcome directly rather than through operate.
    m_exercise.chooseMode(sim::Mode::Filtering);
    showExercise();
}

void FilterExerciseWindow::chooseRegeneration()
{
    m_exercise.chooseMode(sim::Mode::Regeneration);
    showExercise();
}

void FilterExerciseWindow::chooseLoosening()
{
    m_exercise.chooseMode(sim::Mode::Loosening);
    showExercise();
}

void FilterExerciseWindow::openNa1()
{
    operate(&FilterExercise::openNa1);
}

void FilterExerciseWindow::closeNa1()
{
    operate(&FilterExercise::closeNa1);
}

void FilterExerciseWindow::openNa2Step()
{
    operate(&FilterExercise::openNa2Step);
}

void FilterExerciseWindow::closeNa2Step()
{
    operate(&FilterExercise::closeNa2Step);
}

void FilterExerciseWindow::openNa4Step()
{
    operate(&FilterExercise::openNa4Step);
}

void FilterExerciseWindow::closeNa4Step()
{
    operate(&FilterExercise::closeNa4Step);
}

void FilterExerciseWindow::openNa5()
{
    operate(&FilterExercise::openNa5);
}

void FilterExerciseWindow::closeNa5()
{
    operate(&FilterExercise::closeNa5);
}

void FilterExerciseWindow::raiseHardness()
{
    operate(&FilterExercise::raiseHardness);
}

void FilterExerciseWindow::lowerHardness()
{
    operate(&FilterExercise::lowerHardness);
}

void FilterExerciseWindow::check()
{
    // The check paints the water's way pipe by pipe, which takes a while: the cursor says so.
    m_painter->beginOperation();
    // The scope guard restores the cursor when check returns, after operate has run the whole
    // check, shown the outcome and released the held input, and also if an exception leaves it.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    operate(&FilterExercise::check);
}

void FilterExerciseWindow::reset()
{
    operate(&FilterExercise::reset);
}

void FilterExerciseWindow::closeWindow()
{
    close();
}

void FilterExerciseWindow::showValveMovement()
{
    // Painting holds the exercise still: the display waits like every other change.
    if (m_painter->isPainting())
        return;
    operate(&FilterExercise::showValveMovement);
}

void FilterExerciseWindow::showEvent(QShowEvent *)
{
    // Each show restarts the 10 ms timer, so the valve movement is shown only while the window is
    // visible.
    valveMovementTimer->start();
}

void FilterExerciseWindow::hideEvent(QHideEvent *)
{
    // A hidden window shows no movement.
    valveMovementTimer->stop();
}

// Every control except the mode choices and close comes through here, as does the timer.
void FilterExerciseWindow::operate(void (FilterExercise::*operation)())
{
    (m_exercise.*operation)();
    showExercise();
    // A check or reset has painted the flow by now: what the trainee did meanwhile follows.
    m_painter->releaseHeldInput();
}

void FilterExerciseWindow::showExercise()
{
    const sim::ExerciseTexts &texts = m_exercise.texts();
    setWindowTitle(texts.caption);
    instructionLabel->setText(texts.instructionLine);
    stageLabel->setText(texts.stageLine);
    messageLabel->setText(texts.messageLine);
    modeLabel->setText(texts.modeLine);
    for (const Readout &readout : kReadouts) {
        QLineEdit *edit = this->*readout.field;
        // Setting the same text again would move the cursor of a field being typed into.
        if (edit->text() != texts.*readout.text)
            edit->setText(texts.*readout.text);
    }
    // Only these four valves take their colours from the exercise; the other valves on the diagram
    // are not touched here.
    na1Valve->setColor(m_exercise.valveColour(Valve::Na1));
    na2Valve->setColor(m_exercise.valveColour(Valve::Na2));
    na4Valve->setColor(m_exercise.valveColour(Valve::Na4));
    na5Valve->setColor(m_exercise.valveColour(Valve::Na5));
}

void FilterExerciseWindow::paintPipe(const sim::PipeRun &run, const QColor &colour, quint16 speedFactor)
{
    // Pipes are found by object name among the diagram's direct children; a run naming no such
    // pipe stops a debug build at the assertion.
    const QWidget *pipe = diagramPanel->findChild<QWidget *>(QString(run.pipe), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(pipe, "FilterExerciseWindow::paintPipe", "no such pipe");
    // What the check has said so far shows while the pipe is painted.
    showExercise();
    // The stroke is worked out from the run and the pipe's geometry, and the painter is also given
    // the pixel length of the whole inlet and outlet path.
    m_painter->paint(QString(run.pipe), sim::strokeOf(run, pipe->geometry()), colour, speedFactor, pathPixels());
}

int FilterExerciseWindow::pathPixels() const
{
    // Sums the stroke lengths of every inlet run and then every outlet run, looking each pipe up
    // by name as paintPipe does; it is worked out afresh on each call.
    int pixels = 0;
    for (const auto &runs :
         {std::span<const sim::PipeRun>(sim::inletRuns), std::span<const sim::PipeRun>(sim::outletRuns)}) {
        for (const sim::PipeRun &run : runs) {
            const QWidget *pipe = diagramPanel->findChild<QWidget *>(QString(run.pipe), Qt::FindDirectChildrenOnly);
            pixels += sim::strokeOf(run, pipe->geometry()).length;
        }
    }
    return pixels;
}

void FilterExerciseWindow::showAlert(const QString &message)
{
    sim::showExerciseAlert(message);
}

} // namespace aos
