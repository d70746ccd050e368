// The layout of the exercise window: the diagram of the filter with its read-outs and
// step buttons, the check panel and the menu.
#include "simulator/filterexercisewindow.h"

#include "mimic/downarrow.h"
#include "mimic/horizontalpipe.h"
#include "mimic/uparrow.h"
#include "mimic/verticalpipe.h"
#include "mimic/verticalvalve.h"
#include "mimic/vessel.h"
#include "simulator/exercisewindowframe.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace aos {

using form::menuAction;
using form::named;
using sim::FilterExercise;
using namespace Qt::Literals::StringLiterals;

namespace {

// Navy colours the mode and stage lines of the check panel, maroon its message line.
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// Creates a Control on the panel under the given object name and sets its geometry. The name
// matters: paintPipe finds a pipe by looking it up among the panel's direct children, so a pipe
// must sit on the panel itself and keep the name its flow runs use.
template<typename Control>
Control *place(QWidget *schema, QLatin1StringView name, const QRect &geometry)
{
    auto *control = named(new Control(schema), name);
    control->setGeometry(geometry);
    return control;
}

// Every pipe segment made here starts in the exercise's grey pipe colour.
template<typename Pipe>
Pipe *pipe(QWidget *schema, QLatin1StringView name, const QRect &geometry)
{
    auto *segment = place<Pipe>(schema, name, geometry);
    segment->setColor(FilterExercise::pipeColour);
    return segment;
}

// Valve symbols are a fixed 12×12 square at `position` and start red, as closed; showExercise
// later sets Na1, Na2, Na4 and Na5 to the colours the exercise keeps for them.
template<typename Valve>
Valve *valve(QWidget *schema, QLatin1StringView name, QPoint position)
{
    auto *symbol = place<Valve>(schema, name, QRect(position, QSize(12, 12)));
    symbol->setColor(FilterExercise::closedColour);
    return symbol;
}

// The artwork is rendered at the box's own size, so a flow meter drawn at 26×50 fills exactly its
// place in the pipe run.
PictureBox *picture(QWidget *schema, QLatin1StringView name, QStringView artwork, const QRect &geometry)
{
    auto *box = place<PictureBox>(schema, name, geometry);
    box->setArtwork(artwork, geometry.size());
    return box;
}

// A label gets only a position: its size comes from fitToTextWhenShown once it is shown, so until
// then its geometry does not reflect its text.
QLabel *label(QWidget *schema, QLatin1StringView name, const QString &text, QPoint position)
{
    auto *caption = named(new QLabel(text, schema), name);
    caption->move(position);
    form::fitToTextWhenShown(caption);
    return caption;
}

// Every flow and pressure read-out is 44×21; the hardness field is made wider with place directly.
QLineEdit *readout(QWidget *schema, QLatin1StringView name, QPoint position)
{
    return place<QLineEdit>(schema, name, QRect(position, QSize(44, 21)));
}

// Step buttons are 18×18 with a bold sign; a pair set side by side sits 22 px apart, which leaves
// a 4 px gap between them.
QToolButton *stepButton(QWidget *schema, QLatin1StringView name, const QString &sign, QPoint position)
{
    auto *button = place<QToolButton>(schema, name, QRect(position, QSize(18, 18)));
    button->setText(sign);
    button->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    return button;
}

} // namespace

void FilterExerciseWindow::createMenu()
{
    filteringAction = menuAction(this, QStringLiteral("Фильтрование"), "N1"_L1);
    regenerationAction = menuAction(this, QStringLiteral("Регенерация"), "N2"_L1);
    looseningAction = menuAction(this, QStringLiteral("Взрыхление"), "N3"_L1);
    // The window keeps the pace actions in five fields by index, so paceActions must return at
    // least five; choosing one only stores its factor in the exercise through setSpeedFactor.
    const QList<QAction *> paces = sim::paceActions(this,
                                                    [this](quint16 factor) { m_exercise.setSpeedFactor(factor); });
    oneSecondAction = paces[0];
    twoSecondsAction = paces[1];
    fiveSecondsAction = paces[2];
    tenSecondsAction = paces[3];
    thirtySecondsAction = paces[4];
    // The frame returns the panel the diagram is drawn on; every later create step places its
    // widgets there, so the constructor must call createMenu first.
    diagramPanel = sim::exerciseFrame(this, QSize(800, 500), {filteringAction, regenerationAction, looseningAction},
                                      paces);
}

void FilterExerciseWindow::createDiagram()
{
    QWidget *const s = diagramPanel;

    // The water path of filtering: down from the inlet through its flow meter, right
    // through Na1, up the riser, over the top into the filter, out of its bottom, right
    // through Na2 and up to the outlet.
    inletArrow = place<DownArrow>(s, "Arrow_DN1"_L1, QRect(35, 48, 12, 12));
    inletArrow->setColor(FilterExercise::pipeColour);
    // Each piece begins where the one before it ends: the inlet pipe spans y 60–100, the flow
    // meter 100–150 and the drop 150–440; along y 440 the feed runs x 40–90, Na1 covers 90–102 and
    // its outlet 102–180.
    inletPipe = pipe<VerticalPipe>(s, "line_U1"_L1, QRect(40, 60, 5, 40));
    inletFlowMeterPicture = picture(s, "Image1"_L1, u"flowmeter", QRect(28, 100, 26, 50));
    inletDropPipe = pipe<VerticalPipe>(s, "line_U2"_L1, QRect(40, 150, 5, 290));
    na1FeedPipe = pipe<HorizontalPipe>(s, "line_D1"_L1, QRect(40, 440, 50, 5));
    na1Valve = valve<HorizontalValve>(s, "Na1"_L1, QPoint(90, 435));
    na1OutletPipe = pipe<HorizontalPipe>(s, "line_D2"_L1, QRect(102, 440, 78, 5));
    // The riser is split at y 300, where the regeneration solution line along y 300 joins it: the
    // lower part spans 300–441, the upper 130–300.
    inletRiserLowerPipe = pipe<VerticalPipe>(s, "line_U3"_L1, QRect(180, 300, 5, 141));
    inletRiserUpperPipe = pipe<VerticalPipe>(s, "line_U4"_L1, QRect(180, 130, 5, 170));
    filterFeedPipe = pipe<HorizontalPipe>(s, "line_D4"_L1, QRect(180, 130, 80, 5));
    // The filter inlet drops from the top pipe at y 130 to the vessel's top at 170; the vessel
    // spans x 218–304 and y 170–340, and its outlet leaves the bottom at 340.
    filterInletPipe = pipe<VerticalPipe>(s, "line_U5"_L1, QRect(260, 130, 5, 40));
    filterVessel = place<Vessel>(s, "Rect_fill1"_L1, QRect(218, 170, 86, 170));
    filterVessel->setColor(QColor(0, 128, 128));
    filterLabel = label(s, "Label1"_L1, QStringLiteral("Na I ст."), QPoint(236, 246));
    filterLabel->setFont(form::font(QStringLiteral("Arial"), 15, form::Bold));
    form::setTextColour(filterLabel, Qt::white);
    filterOutletPipe = pipe<VerticalPipe>(s, "line_U6"_L1, QRect(260, 340, 5, 60));
    // The Na2 line along y 400 and the Na5 drain below it share the point x 260, y 400 at the foot
    // of the filter outlet.
    na2FeedPipe = pipe<HorizontalPipe>(s, "line_D5"_L1, QRect(260, 400, 210, 5));
    na2Valve = valve<HorizontalValve>(s, "Na2"_L1, QPoint(470, 395));
    na2OutletPipe = pipe<HorizontalPipe>(s, "line_D6"_L1, QRect(482, 400, 58, 5));
    // The outlet riser reaches up to y 62, just under the arrow at 50–62.
    outletRiserPipe = pipe<VerticalPipe>(s, "line_U7"_L1, QRect(540, 62, 5, 340));
    outletArrow = place<UpArrow>(s, "arrow_Up1"_L1, QRect(535, 50, 12, 12));
    outletArrow->setColor(FilterExercise::pipeColour);

    // The loosening outlet: from the bottom collector through Na4 and its flow meter.
    looseningBranchPipe = pipe<HorizontalPipe>(s, "line_D7"_L1, QRect(260, 370, 180, 5));
    // The branch along y 370 meets the Na4 feed at x 440; the feed rises to 300, the valve fills
    // 288–300 and the outlet carries on up to the flow meter at 150–200.
    na4FeedPipe = pipe<VerticalPipe>(s, "line_U8"_L1, QRect(440, 300, 5, 71));
    na4Valve = valve<VerticalValve>(s, "Na4"_L1, QPoint(434, 288));
    na4OutletPipe = pipe<VerticalPipe>(s, "line_U9"_L1, QRect(440, 200, 5, 88));
    looseningFlowMeterPicture = picture(s, "Image2"_L1, u"flowmeter", QRect(428, 150, 26, 50));
    looseningOutletPipe = pipe<VerticalPipe>(s, "line_U10"_L1, QRect(440, 62, 5, 88));
    looseningOutletArrow = place<UpArrow>(s, "arrow_Up2"_L1, QRect(435, 50, 12, 12));
    looseningOutletArrow->setColor(FilterExercise::pipeColour);

    // The drain from the bottom collector through Na5 to the reactor tank.
    na5FeedPipe = pipe<VerticalPipe>(s, "line_U11"_L1, QRect(260, 400, 5, 25));
    // Na5 fills the 12 px between the feed ending at y 425 and the drain starting at 437.
    na5Valve = valve<VerticalValve>(s, "Na5"_L1, QPoint(254, 425));
    drainPipe = pipe<VerticalPipe>(s, "line_U12"_L1, QRect(260, 437, 5, 30));
    reactorTankLabel = label(s, "Label10"_L1, QStringLiteral("на бак-реактор"), QPoint(222, 470));

    // The regeneration solution line, joining the riser through Na3.
    solutionCaptionTopLabel = label(s, "Label8"_L1, QStringLiteral("Регенерационный  "), QPoint(66, 34));
    solutionCaptionBottomLabel = label(s, "Label9"_L1, QStringLiteral("раствор"), QPoint(88, 50));
    solutionInletPipe = pipe<VerticalPipe>(s, "line_U13"_L1, QRect(110, 70, 5, 30));
    solutionFlowMeterPicture = picture(s, "Image3"_L1, u"flowmeter", QRect(98, 100, 26, 50));
    na3FeedPipe = pipe<VerticalPipe>(s, "line_U14"_L1, QRect(110, 150, 5, 50));
    na3Valve = valve<VerticalValve>(s, "Na3"_L1, QPoint(104, 200));
    na3OutletPipe = pipe<VerticalPipe>(s, "line_U15"_L1, QRect(110, 212, 5, 88));
    // The solution line turns at x 110, y 300 and runs 70 px right to the riser at x 180.
    solutionJoinPipe = pipe<HorizontalPipe>(s, "line_D3"_L1, QRect(110, 300, 70, 5));

    // Impulse lines to the pressure read-outs, the air vent and the sampling point: drawing only.
    topImpulsePipe = pipe<HorizontalPipe>(s, "line_D8"_L1, QRect(304, 190, 40, 5));
    bottomImpulsePipe = pipe<HorizontalPipe>(s, "line_D9"_L1, QRect(304, 320, 40, 5));
    airVentFeedPipe = pipe<VerticalPipe>(s, "line_U16"_L1, QRect(292, 152, 5, 18));
    airVentValve = valve<VerticalValve>(s, "Ventil_right3"_L1, QPoint(286, 140));
    airVentOutletPipe = pipe<VerticalPipe>(s, "line_U17"_L1, QRect(292, 110, 5, 30));
    samplingFeedPipe = pipe<HorizontalPipe>(s, "line_D10"_L1, QRect(540, 100, 20, 5));
    samplingValve = valve<HorizontalValve>(s, "Ventilleft3"_L1, QPoint(560, 95));
    samplingOutletPipe = pipe<HorizontalPipe>(s, "line_D11"_L1, QRect(572, 100, 18, 5));

    na1Label = label(s, "Label2"_L1, QStringLiteral("Na I"), QPoint(86, 418));
    na2Label = label(s, "Label3"_L1, QStringLiteral("Na 2"), QPoint(464, 377));
    na4Label = label(s, "Label4"_L1, QStringLiteral("Na4"), QPoint(408, 288));
    na5Label = label(s, "Label6"_L1, QStringLiteral("Na5"), QPoint(226, 424));
    for (QLabel *valveLabel : {na1Label, na2Label, na4Label, na5Label})
        valveLabel->setFont(form::font(QStringLiteral("Arial"), 12, form::Bold));
}

void FilterExerciseWindow::createReadouts()
{
    QWidget *const s = diagramPanel;
    // Each read-out sits beside the part it measures; the window pairs these fields with the
    // exercise's texts through its read-out table, not through these object names.
    na2FlowEdit = readout(s, "F1"_L1, QPoint(456, 432));
    solutionFlowEdit = readout(s, "f2"_L1, QPoint(128, 115));
    na4FlowEdit = readout(s, "F3"_L1, QPoint(474, 286));
    topPressureEdit = readout(s, "P1"_L1, QPoint(344, 181));
    bottomPressureEdit = readout(s, "P2"_L1, QPoint(344, 311));
    solutionPressureEdit = readout(s, "P3"_L1, QPoint(128, 240));
    // The hardness field has no caption on the diagram, so its meaning is given as a tool tip.
    hardnessEdit = place<QLineEdit>(s, "Hardness"_L1, QRect(612, 320, 60, 22));
    hardnessEdit->setToolTip(QStringLiteral("Жесткость"));

    // The unit of the pressures, with its raised "2".
    pressureUnitLabel = label(s, "Label13"_L1, QStringLiteral("кгс/см"), QPoint(346, 252));
    // x 0 is held only until the first show; y 247 is five pixels above the unit's 252, which
    // together with the smaller font raises the digit.
    pressureUnitSquareLabel = label(s, "Label14"_L1, QStringLiteral("2"), QPoint(0, 247));
    pressureUnitSquareLabel->setFont(form::font(QStringLiteral("Arial"), 9));
    // Beside the unit, once the unit has been fitted to its text (made first, it is shown first).
    form::whenFirstShown(pressureUnitSquareLabel,
                         [this] { pressureUnitSquareLabel->move(pressureUnitLabel->geometry().right() + 1, 247); });
}

void FilterExerciseWindow::createControls()
{
    QWidget *const s = diagramPanel;
    // The Na1, Na2 and hardness pairs sit side by side, while the Na5 pair is stacked 20 px apart
    // beside its valve.
    openNa1Button = stepButton(s, "NaIplus"_L1, QStringLiteral("+"), QPoint(74, 452));
    closeNa1Button = stepButton(s, "NaIminus"_L1, QStringLiteral("−"), QPoint(96, 452));
    openNa2Button = stepButton(s, "SpeedButton2"_L1, QStringLiteral("+"), QPoint(456, 410));
    closeNa2Button = stepButton(s, "SpeedButton3"_L1, QStringLiteral("−"), QPoint(478, 410));
    // Na4 is stepped through clickable pictures rather than tool buttons; the window connects
    // their clicked signal just as it does the buttons'.
    openNa4Picture = picture(s, "Image4"_L1, u"redplus", QRect(453, 278, 17, 17));
    closeNa4Picture = picture(s, "Image5"_L1, u"blueminus", QRect(453, 298, 17, 17));
    openNa5Button = stepButton(s, "SpeedButton6"_L1, QStringLiteral("+"), QPoint(272, 418));
    closeNa5Button = stepButton(s, "SpeedButton7"_L1, QStringLiteral("−"), QPoint(272, 438));
    raiseHardnessButton = stepButton(s, "SpeedButton4"_L1, QStringLiteral("+"), QPoint(678, 322));
    lowerHardnessButton = stepButton(s, "SpeedButton5"_L1, QStringLiteral("−"), QPoint(700, 322));
}

void FilterExerciseWindow::createCheckPanel()
{
    QWidget *const s = diagramPanel;
    modeLabel = place<QLabel>(s, "Label12"_L1, QRect(10, 6, 780, 24));
    modeLabel->setAlignment(Qt::AlignCenter);
    modeLabel->setFont(form::font(QStringLiteral("Arial"), 17, form::Bold));
    form::setTextColour(modeLabel, kNavy);

    // The bevel is made before the panel's labels and buttons, and later siblings stack above
    // earlier ones, so they are drawn on top of it.
    QFrame *panel = form::bevel(s);
    panel->setGeometry(600, 40, 190, 250);
    stageLabel = place<QLabel>(s, "Label7"_L1, QRect(608, 50, 174, 22));
    stageLabel->setFont(form::font(QStringLiteral("Arial"), 14, form::Bold));
    form::setTextColour(stageLabel, kNavy);
    instructionLabel = place<QLabel>(s, "Label5"_L1, QRect(608, 76, 174, 44));
    instructionLabel->setWordWrap(true);
    instructionLabel->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    messageLabel = place<QLabel>(s, "Label11"_L1, QRect(608, 122, 174, 22));
    messageLabel->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    form::setTextColour(messageLabel, kMaroon);

    checkButton = place<QPushButton>(s, "BitBtn1"_L1, QRect(615, 160, 160, 36));
    checkButton->setText(QStringLiteral("КОНТРОЛЬ"));
    checkButton->setIcon(artwork::glyph(u"ok"));
    resetButton = place<QPushButton>(s, "BitBtn2"_L1, QRect(615, 206, 160, 36));
    resetButton->setText(QStringLiteral("Повторить ?"));
    resetButton->setIcon(artwork::glyph(u"reload"));
    for (QPushButton *button : {checkButton, resetButton})
        button->setFont(form::font(QStringLiteral("Arial"), 14, form::Bold));

    closeButton = place<QToolButton>(s, "SpeedButton1"_L1, QRect(736, 446, 54, 46));
    closeButton->setIcon(artwork::glyph(u"exit"));
    closeButton->setIconSize(QSize(32, 32));
    closeButton->setToolTip(QStringLiteral("Закрыть"));
}

} // namespace aos
