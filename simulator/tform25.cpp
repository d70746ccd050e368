/*
 * Runs the filter exercise window. Most controls and the timer call one FilterExercise operation
 * through operate(), and showExercise() then copies the exercise's texts and valve colours onto
 * the controls. The exercise calls back through the Display interface. paintPipe() grows one
 * pipe's stroke in the shared PaintedFlow and waits in a nested event loop until it is drawn.
 * showAlert() puts a message in the alert window. Text typed into a read-out goes straight into
 * the exercise's texts.
 */
#include "simulator/tform25.h"

#include "app/picturebox.h"
#include "app/windowset.h"
#include "mimic/line_u.h"
#include "mimic/ventil_right.h"
#include "simulator/flowoverlay.h"
#include "simulator/paintingpace.h"
#include "simulator/tform15.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

using aos::sim::FilterExercise;
using aos::sim::Valve;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// The read-outs and the texts of the exercise they show.
struct Readout
{
    // Member pointers let one table serve both directions: showExercise() writes the exercise text
    // into the field, and each edit writes the field's text back.
    QLineEdit *Tform25::*field;
    QString aos::sim::ExerciseTexts::*text;
};

constexpr Readout readouts[] = {
    {&Tform25::F1, &aos::sim::ExerciseTexts::f1},
    {&Tform25::f2, &aos::sim::ExerciseTexts::f2},
    {&Tform25::F3, &aos::sim::ExerciseTexts::f3},
    {&Tform25::P1, &aos::sim::ExerciseTexts::p1},
    {&Tform25::P2, &aos::sim::ExerciseTexts::p2},
    {&Tform25::P3, &aos::sim::ExerciseTexts::p3},
    {&Tform25::Hardness, &aos::sim::ExerciseTexts::hardness},
};

} // namespace

// The create steps run in this order because createMenu() makes Schema, on which the others place
// their controls. The overlay comes after all of them, so raise() puts it above each one.
Tform25::Tform25(QWidget *parent)
    : QWidget(parent)
    , m_exercise(*this)
{
    setObjectName(u"Tform25"_s);
    createMenu();
    createDiagram();
    createReadouts();
    createControls();
    createCheckPanel();
    // Over everything else on the diagram, so that the painted flow stays in view.
    m_overlay = new aos::sim::FlowOverlay(m_flow, Schema);
    m_overlay->raise();

    // It is made before connectHandlers(), which connects its timeout, and it runs only while the
    // window is shown.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(10ms);

    // This runs last, once every control and the timer exist; showExercise() then fills the labels
    // from the exercise's starting state.
    connectHandlers();
    showExercise();
}

Tform25::~Tform25() = default;

void Tform25::connectHandlers()
{
    connect(N1, &QAction::triggered, this, &Tform25::N1Click);
    connect(N2, &QAction::triggered, this, &Tform25::N2Click);
    connect(N3, &QAction::triggered, this, &Tform25::N3Click);
    connect(N11, &QAction::triggered, this, &Tform25::N11Click);
    connect(N21, &QAction::triggered, this, &Tform25::N21Click);
    connect(N51, &QAction::triggered, this, &Tform25::N51Click);
    connect(N101, &QAction::triggered, this, &Tform25::N101Click);
    connect(N301, &QAction::triggered, this, &Tform25::N301Click);
    connect(NaIplus, &QToolButton::clicked, this, &Tform25::NaIplusClick);
    connect(NaIminus, &QToolButton::clicked, this, &Tform25::NaIminusClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tform25::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tform25::SpeedButton3Click);
    connect(Image4, &aos::PictureBox::clicked, this, &Tform25::Image4Click);
    connect(Image5, &aos::PictureBox::clicked, this, &Tform25::Image5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &Tform25::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &Tform25::SpeedButton7Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &Tform25::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &Tform25::SpeedButton5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tform25::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tform25::BitBtn2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tform25::SpeedButton1Click);
    connect(Timer1, &QTimer::timeout, this, &Tform25::Timer1Timer);
    // What is typed into a read-out is what the exercise sees there.
    for (const Readout &readout : readouts) {
        // textEdited fires only for the user's typing, not for setText(), so showExercise()
        // filling a field never writes back into the texts.
        connect(this->*readout.field, &QLineEdit::textEdited, this,
                [this, readout](const QString &text) { m_exercise.texts().*readout.text = text; });
    }
}

void Tform25::N1Click()
{
    m_exercise.chooseMode(aos::sim::Mode::Filtering);
    showExercise();
}

void Tform25::N2Click()
{
    m_exercise.chooseMode(aos::sim::Mode::Regeneration);
    showExercise();
}

void Tform25::N3Click()
{
    m_exercise.chooseMode(aos::sim::Mode::Loosening);
    showExercise();
}

// The factor is the path time in tenths of a second: 10 paints the whole filtering path in 1 s,
// matching the "1 с" menu item.
void Tform25::N11Click()
{
    m_exercise.setSpeedFactor(10);
}

void Tform25::N21Click()
{
    m_exercise.setSpeedFactor(20);
}

void Tform25::N51Click()
{
    m_exercise.setSpeedFactor(50);
}

void Tform25::N101Click()
{
    m_exercise.setSpeedFactor(100);
}

void Tform25::N301Click()
{
    m_exercise.setSpeedFactor(300);
}

void Tform25::NaIplusClick()
{
    operate(&FilterExercise::openNa1);
}

void Tform25::NaIminusClick()
{
    operate(&FilterExercise::closeNa1);
}

void Tform25::SpeedButton2Click()
{
    operate(&FilterExercise::openNa2Step);
}

void Tform25::SpeedButton3Click()
{
    operate(&FilterExercise::closeNa2Step);
}

void Tform25::Image4Click()
{
    operate(&FilterExercise::openNa4Step);
}

void Tform25::Image5Click()
{
    operate(&FilterExercise::closeNa4Step);
}

void Tform25::SpeedButton6Click()
{
    operate(&FilterExercise::openNa5);
}

void Tform25::SpeedButton7Click()
{
    operate(&FilterExercise::closeNa5);
}

void Tform25::SpeedButton4Click()
{
    operate(&FilterExercise::raiseHardness);
}

void Tform25::SpeedButton5Click()
{
    operate(&FilterExercise::lowerHardness);
}

void Tform25::BitBtn1Click()
{
    operate(&FilterExercise::check);
}

void Tform25::BitBtn2Click()
{
    operate(&FilterExercise::reset);
}

void Tform25::SpeedButton1Click()
{
    close();
}

// Runs every 10 ms while the window is shown, even inside paintPipe()'s nested loop, because that
// loop still delivers timers.
void Tform25::Timer1Timer()
{
    // Painting holds the exercise still: the display waits like every other change.
    if (m_painting)
        return;
    operate(&FilterExercise::showValveMovement);
}

void Tform25::showEvent(QShowEvent *)
{
    Timer1->start();
}

void Tform25::hideEvent(QHideEvent *)
{
    // A hidden window shows no movement.
    Timer1->stop();
}

// The operation may call back into paintPipe() or showAlert() before it returns; showExercise()
// then shows the final outcome.
void Tform25::operate(void (FilterExercise::*operation)())
{
    (m_exercise.*operation)();
    showExercise();
}

void Tform25::showExercise()
{
    const aos::sim::ExerciseTexts &texts = m_exercise.texts();
    setWindowTitle(texts.caption);
    Label5->setText(texts.label5);
    Label7->setText(texts.label7);
    Label11->setText(texts.label11);
    Label12->setText(texts.label12);
    for (const Readout &readout : readouts) {
        QLineEdit *edit = this->*readout.field;
        // Setting the same text again would move the cursor of a field being typed into.
        if (edit->text() != texts.*readout.text)
            edit->setText(texts.*readout.text);
    }
    // Valve colours come only from the exercise; the colours that createDiagram() sets last only
    // until this first runs.
    Na1->setColor(m_exercise.valveColour(Valve::Na1));
    Na2->setColor(m_exercise.valveColour(Valve::Na2));
    Na4->setColor(m_exercise.valveColour(Valve::Na4));
    Na5->setColor(m_exercise.valveColour(Valve::Na5));
}

void Tform25::paintPipe(const aos::sim::PipeRun &run, const QColor &colour, quint16 speedFactor)
{
    // The pipe is found by objectName among Schema's direct children, so a run's pipe name must
    // match the name given in createDiagram(). Its geometry is then in Schema's coordinates, the
    // same as the overlay's.
    const QWidget *pipe = Schema->findChild<QWidget *>(QString(run.pipe), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(pipe, "Tform25::paintPipe", "no such pipe");
    const aos::sim::Stroke stroke = aos::sim::strokeOf(run, pipe->geometry());
    // The flow keeps this stroke after the painting, so every later repaint still shows it.
    m_flow.begin(QString(run.pipe), stroke, colour);
    // What the check has said so far shows while the pipe is painted.
    showExercise();

    if (aos::sim::paintingPace() == aos::sim::PaintingPace::Timed) {
        // The pause is at least 1 ns, so the division below never divides by zero. Factor 10 over
        // the 1557 pixels of the current diagram gives 1 s / 1557, about 642,261 ns per pixel.
        const qint64 pause = qMax<qint64>(aos::sim::pixelPause(speedFactor, pathPixels()).count(), 1);
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer frame;
        frame.setTimerType(Qt::PreciseTimer);
        frame.setInterval(10ms);
        const auto step = [&] {
            // The first pixel at once, each further one after a pause.
            const qint64 due = clock.nsecsElapsed() / pause + 1;
            // After one 10 ms frame at that pause, 10,000,000 / 642,261 = 15, plus 1, gives 16
            // pixels; only the rectangle that grew is repainted.
            m_overlay->update(m_flow.advanceTo(int(qMin<qint64>(due, stroke.length))));
            if (!m_flow.isPainting())
                loop.quit();
        };
        connect(&frame, &QTimer::timeout, &loop, step);
        // It is called once before the loop, so a stroke finished at once, such as a 1-pixel one,
        // never starts the loop.
        step();
        if (m_flow.isPainting()) {
            // This is true only while the loop runs and is restored when it returns; Timer1Timer()
            // and isPainting() read it.
            const QScopedValueRollback painting(m_painting, true);
            frame.start();
            // Repaints and timers go on; clicks and keys wait until the painting is over.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // At full speed, or when the application ends during the painting: the pipe is painted.
    m_overlay->update(m_flow.finish());
}

// Sums the stroke lengths of all twelve runs. With the current geometry that is 40 + 290 + 50 for
// the inlet and 1177 for the outlet, 1557 in all, and the whole path takes the factor's time.
int Tform25::pathPixels() const
{
    int pixels = 0;
    for (const auto &runs : {std::span<const aos::sim::PipeRun>(aos::sim::inletRuns),
                             std::span<const aos::sim::PipeRun>(aos::sim::outletRuns)}) {
        for (const aos::sim::PipeRun &run : runs) {
            const QWidget *pipe = Schema->findChild<QWidget *>(QString(run.pipe), Qt::FindDirectChildrenOnly);
            pixels += aos::sim::strokeOf(run, pipe->geometry()).length;
        }
    }
    return pixels;
}

void Tform25::showAlert(const QString &message)
{
    // If no alert window is to be had, the message is dropped.
    auto *alert = aos::windows::instance<TForm15>();
    if (!alert)
        return;
    alert->Label1->setText(message);
    aos::windows::showNonModal(u"TForm15");
}
