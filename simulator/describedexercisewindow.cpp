/*
 * Builds a described exercise's window from its description and runs it through an ExerciseEngine.
 * The constructor lays out the menu, the mimic diagram and the check panel, then shows the
 * engine's state. Each user action goes through operate(), which runs the engine call, refreshes
 * labels, read-outs and valve colours from the engine, then releases input held by the flow
 * painter. The signals modeChosen, aboutToCheck, checked, wasReset and closing mark where an
 * attempt starts, is checked or ends. While the window is visible, a 10 ms timer shows valve
 * movement, but it skips a tick whenever the painter is painting.
 */
#include "simulator/describedexercisewindow.h"

#include "exercise/exercisereader.h"
#include "mimic/downarrow.h"
#include "mimic/horizontalpipe.h"
#include "mimic/horizontalvalve.h"
#include "mimic/uparrow.h"
#include "mimic/verticalpipe.h"
#include "mimic/verticalvalve.h"
#include "mimic/vessel.h"
#include "platform/interaction.h"
#include "simulator/exercisewindowframe.h"
#include "simulator/flowpainter.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace aos {

using exercise::Element;
using exercise::ElementKind;
using exercise::ExerciseEngine;
using exercise::Orientation;
using exercise::StepAction;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// Downward, and any value outside the named cases, falls through to Downward.
sim::PaintRoutine routineOf(exercise::PaintRoutine routine)
{
    switch (routine) {
    case exercise::PaintRoutine::Upward:
        return sim::PaintRoutine::Upward;
    case exercise::PaintRoutine::Rightward:
        return sim::PaintRoutine::Rightward;
    case exercise::PaintRoutine::Downward:
        break;
    }
    return sim::PaintRoutine::Downward;
}

bool hasArtwork(const QString &name)
{
    // An empty name, or an artwork that is not in the resources, gives false. A picture box then
    // stays empty, and a button shows text instead.
    return !name.isEmpty() && QFile::exists(u":/artwork/%1.svg"_s.arg(name));
}

// Each widget is a child of the diagram and takes the element's id as its object name. paintPipe()
// and pathPixels() find pipes by that name.
template<typename Widget>
Widget *place(QWidget *diagram, const Element &element)
{
    auto *widget = new Widget(diagram);
    widget->setObjectName(element.id);
    widget->setGeometry(element.rect);
    return widget;
}

} // namespace

DescribedExerciseWindow::DescribedExerciseWindow(exercise::ExerciseDescription description, QWidget *parent)
    : QWidget(parent)
    , m_description(std::move(description))
    , m_engine(m_description, *this)
{
    setObjectName(u"DescribedExercise"_s);
    // createMenu() sets diagramPanel, which createDiagram() and createCheckPanel() place widgets
    // on, so it must run first.
    createMenu();
    createDiagram();
    createCheckPanel();
    // The painter is created last, once the diagram panel exists. showExercise() below needs the
    // labels that createCheckPanel() made.
    m_painter = new sim::FlowPainter(diagramPanel);

    valveMovementTimer = new QTimer(this);
    valveMovementTimer->setInterval(10ms);
    connect(valveMovementTimer, &QTimer::timeout, this, reporting([this] {
                // Painting holds the exercise still: the display waits like every other change.
                if (!m_painter->isPainting())
                    operate([this] { m_engine.showValveMovement(); });
            }));
    showExercise();
    form::centreWhenFirstShown(this);
}

DescribedExerciseWindow::~DescribedExerciseWindow() = default;

DescribedExerciseWindow *DescribedExerciseWindow::open(const QString &path)
{
    // WA_DeleteOnClose deletes the window when it closes, together with its children, such as an
    // AttemptArchiving attached to it.
    auto *window = new DescribedExerciseWindow(exercise::readExerciseFile(path));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

bool DescribedExerciseWindow::isPainting() const
{
    return m_painter->isPainting();
}

void DescribedExerciseWindow::createMenu()
{
    for (const exercise::Mode &mode : m_description.modes) {
        auto *action = new QAction(mode.menuText, this);
        action->setObjectName(mode.objectName);
        // The mode id is captured by value because the lambda outlives this loop.
        connect(action, &QAction::triggered, this, reporting([this, id = mode.id] { chooseMode(id); }));
        modeActions.append(action);
    }
    paceActions = sim::paceActions(this, [this](quint16 factor) { m_engine.setSpeedFactor(factor); });
    diagramPanel = sim::exerciseFrame(this, m_description.diagramSize, modeActions, paceActions);
}

void DescribedExerciseWindow::createDiagram()
{
    for (const Element &element : m_description.elements)
        createElement(element);
}

void DescribedExerciseWindow::createElement(const Element &element)
{
    QWidget *const s = diagramPanel;
    const bool vertical = element.orientation == Orientation::Vertical;
    switch (element.kind) {
    case ElementKind::Pipe: {
        // The static_cast gives both branches of the conditional one pointer type.
        MimicControl *pipe = vertical ? static_cast<MimicControl *>(place<VerticalPipe>(s, element))
                                      : place<HorizontalPipe>(s, element);
        pipe->setColor(ExerciseEngine::pipeColour);
        break;
    }
    case ElementKind::Arrow: {
        MimicControl *arrow = element.pointsUp ? static_cast<MimicControl *>(place<UpArrow>(s, element))
                                               : place<DownArrow>(s, element);
        arrow->setColor(ExerciseEngine::pipeColour);
        break;
    }
    case ElementKind::Vessel:
        place<Vessel>(s, element)->setColor(element.colour.isValid() ? element.colour : QColor(0, 128, 128));
        break;
    case ElementKind::Valve: {
        MimicControl *valve = vertical ? static_cast<MimicControl *>(place<VerticalValve>(s, element))
                                       : place<HorizontalValve>(s, element);
        valve->setColor(ExerciseEngine::closedColour);
        // Valves are keyed by element id. showExercise() colours only those valves of the
        // description whose id has an element here.
        valveSymbols.insert(element.id, valve);
        break;
    }
    case ElementKind::Picture: {
        auto *box = place<PictureBox>(s, element);
        if (hasArtwork(element.artwork))
            box->setArtwork(element.artwork, element.rect.size());
        break;
    }
    case ElementKind::Label: {
        auto *label = new QLabel(element.text, s);
        label->setObjectName(element.id);
        label->move(element.rect.topLeft());
        // Without a font size, the label keeps the panel's default font.
        if (element.fontSize > 0)
            label->setFont(form::font(u"Arial"_s, element.fontSize, element.bold ? form::Bold : form::Regular));
        if (element.colour.isValid())
            form::setTextColour(label, element.colour);
        form::fitToTextWhenShown(label);
        break;
    }
    case ElementKind::Readout: {
        auto *edit = place<QLineEdit>(s, element);
        edit->setToolTip(element.text);
        // What is typed into a read-out is what the exercise sees there.
        connect(edit, &QLineEdit::textEdited, this,
                reporting([this, id = element.id](const QString &text) { m_engine.setText(id, text); }));
        readouts.insert(element.id, edit);
        break;
    }
    case ElementKind::Button: {
        auto *button = place<QToolButton>(s, element);
        button->setFocusPolicy(Qt::StrongFocus);
        if (hasArtwork(element.artwork)) {
            button->setIcon(QIcon(artwork::picture(element.artwork, element.rect.size())));
            button->setIconSize(element.rect.size());
            button->setAutoRaise(true);
        } else {
            // With no text, the artwork name is shown. The font defaults to 13 bold. An explicit
            // size is bold only when the element asks for it: size 10 with bold unset gives 10
            // regular.
            button->setText(element.text.isEmpty() ? element.artwork : element.text);
            button->setFont(form::font(u"Arial"_s, element.fontSize > 0 ? element.fontSize : 13,
                                       element.fontSize > 0 && !element.bold ? form::Regular : form::Bold));
        }
        connect(button, &QToolButton::clicked, this,
                reporting([this, control = element.control, action = element.action] { step(control, action); }));
        stepButtons.insert(element.id, button);
        break;
    }
    }
}

void DescribedExerciseWindow::createCheckPanel()
{
    QWidget *const s = diagramPanel;
    const QPoint at = m_description.checkPanel;
    modeLabel = form::named(new QLabel(s), "Label12"_L1);
    // The mode label spans the diagram width with a 10-pixel margin on each side.
    modeLabel->setGeometry(10, 6, m_description.diagramSize.width() - 20, 24);
    modeLabel->setAlignment(Qt::AlignCenter);
    modeLabel->setFont(form::font(u"Arial"_s, 17, form::Bold));
    form::setTextColour(modeLabel, kNavy);

    QFrame *panel = form::bevel(s);
    // The panel and its labels and buttons are placed relative to the description's check-panel
    // point. For example, the check button sits at that point plus (15, 120).
    panel->setGeometry(QRect(at, QSize(190, 250)));
    stageLabel = form::named(new QLabel(s), "Label7"_L1);
    stageLabel->setGeometry(QRect(at + QPoint(8, 10), QSize(174, 22)));
    stageLabel->setFont(form::font(u"Arial"_s, 14, form::Bold));
    form::setTextColour(stageLabel, kNavy);
    instructionLabel = form::named(new QLabel(s), "Label5"_L1);
    instructionLabel->setGeometry(QRect(at + QPoint(8, 36), QSize(174, 44)));
    instructionLabel->setWordWrap(true);
    instructionLabel->setFont(form::font(u"Arial"_s, 13, form::Bold));
    messageLabel = form::named(new QLabel(s), "Label11"_L1);
    messageLabel->setGeometry(QRect(at + QPoint(8, 82), QSize(174, 22)));
    messageLabel->setFont(form::font(u"Arial"_s, 13, form::Bold));
    form::setTextColour(messageLabel, kMaroon);

    checkButton = form::named(new QPushButton(u"КОНТРОЛЬ"_s, s), "BitBtn1"_L1);
    checkButton->setGeometry(QRect(at + QPoint(15, 120), QSize(160, 36)));
    checkButton->setIcon(artwork::glyph(u"ok"));
    resetButton = form::named(new QPushButton(u"Повторить ?"_s, s), "BitBtn2"_L1);
    resetButton->setGeometry(QRect(at + QPoint(15, 166), QSize(160, 36)));
    resetButton->setIcon(artwork::glyph(u"reload"));
    for (QPushButton *button : {checkButton, resetButton})
        button->setFont(form::font(u"Arial"_s, 14, form::Bold));
    connect(checkButton, &QPushButton::clicked, this, reporting(this, &DescribedExerciseWindow::check));
    connect(resetButton, &QPushButton::clicked, this, reporting(this, &DescribedExerciseWindow::reset));

    closeButton = form::named(new QToolButton(s), "SpeedButton1"_L1);
    const QSize size = m_description.diagramSize;
    // The close button keeps to the bottom-right corner. On an 800×600 diagram, it sits at (736,
    // 546).
    closeButton->setGeometry(size.width() - 64, size.height() - 54, 54, 46);
    closeButton->setIcon(artwork::glyph(u"exit"));
    closeButton->setIconSize(QSize(32, 32));
    closeButton->setToolTip(u"Закрыть"_s);
    connect(closeButton, &QToolButton::clicked, this, reporting([this] { close(); }));
}

void DescribedExerciseWindow::chooseMode(const QString &mode)
{
    // The signal comes after the engine and the display have taken the new mode.
    operate([&] { m_engine.chooseMode(mode); });
    Q_EMIT modeChosen();
}

void DescribedExerciseWindow::step(const QString &control, StepAction action)
{
    operate([&] { m_engine.step(control, action); });
}

void DescribedExerciseWindow::check()
{
    // The check paints the water's way pipe by pipe, which takes a while: the cursor says so.
    m_painter->beginOperation();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The guard restores the cursor even if the check throws.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // aboutToCheck precedes the engine's check so that listeners read the state before it. checked
    // follows the refreshed display.
    Q_EMIT aboutToCheck();
    operate([this] { m_engine.check(); });
    Q_EMIT checked();
}

void DescribedExerciseWindow::reset()
{
    operate([this] { m_engine.reset(); });
    // wasReset is emitted only after the engine has reset and the display shows it.
    Q_EMIT wasReset();
}

void DescribedExerciseWindow::showEvent(QShowEvent *)
{
    valveMovementTimer->start();
}

void DescribedExerciseWindow::hideEvent(QHideEvent *)
{
    valveMovementTimer->stop();
}

void DescribedExerciseWindow::closeEvent(QCloseEvent *event)
{
    // closing is emitted before the base handler runs, while the engine and the widgets are still
    // intact.
    Q_EMIT closing();
    QWidget::closeEvent(event);
}

template<typename Operation>
void DescribedExerciseWindow::operate(Operation operation)
{
    // Any exception from the operation skips both the refresh and the release of held input.
    operation();
    showExercise();
    // A check or reset has painted the flow by now: what the trainee did meanwhile follows.
    m_painter->releaseHeldInput();
}

void DescribedExerciseWindow::showExercise()
{
    setWindowTitle(m_description.title);
    instructionLabel->setText(m_engine.text(u"instruction"_s));
    stageLabel->setText(m_engine.text(u"stage"_s));
    messageLabel->setText(m_engine.text(u"message"_s));
    modeLabel->setText(m_engine.text(u"mode"_s));
    // Read-outs are looked up in the engine by their element id.
    for (auto it = readouts.cbegin(); it != readouts.cend(); ++it) {
        const QString text = m_engine.text(it.key());
        // Setting the same text again would move the cursor of a field being typed into.
        if (it.value()->text() != text)
            it.value()->setText(text);
    }
    for (const exercise::Valve &valve : m_description.valves) {
        if (MimicControl *symbol = valveSymbols.value(valve.id))
            symbol->setColor(m_engine.valveColour(valve.id));
    }
}

void DescribedExerciseWindow::paintPipe(const exercise::PathRun &run, const QColor &colour, quint16 speedFactor)
{
    // Only direct children of the diagram are searched. If no pipe has the run's name, nothing is
    // painted.
    const QWidget *pipe = diagramPanel->findChild<QWidget *>(run.pipe, Qt::FindDirectChildrenOnly);
    if (!pipe)
        return;
    // What the check has said so far shows while the pipe is painted.
    showExercise();
    const sim::PipeRun simRun{{}, routineOf(run.routine), run.bottomInset};
    // The total length of all paths is passed along with each pipe's stroke.
    m_painter->paint(run.pipe, sim::strokeOf(simRun, pipe->geometry()), colour, speedFactor, pathPixels());
}

int DescribedExerciseWindow::pathPixels() const
{
    // The total is recomputed on every call. A pipe used by several runs or paths counts once for
    // each, and runs whose pipe is missing add nothing.
    int pixels = 0;
    for (const exercise::FlowPath &path : m_description.paths) {
        for (const exercise::PathRun &run : path.runs) {
            if (const QWidget *pipe = diagramPanel->findChild<QWidget *>(run.pipe, Qt::FindDirectChildrenOnly))
                pixels += sim::strokeOf({{}, routineOf(run.routine), run.bottomInset}, pipe->geometry()).length;
        }
    }
    return pixels;
}

void DescribedExerciseWindow::showAlert(const QString &message)
{
    sim::showExerciseAlert(message);
}

} // namespace aos
