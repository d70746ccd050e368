/*
 * Simulates the sodium-cation filter exercise with no window of its own. Valve steps change the
 * valve colours and the flow, pressure and hardness texts it keeps. check() advances the chosen
 * mode's stages and paints the flow path through the Display, which also receives the alerts.
 * reset() returns the counters, marks, texts and painted path to their start. After an Na2 or Na4
 * step, the pressures are looked up from flow bands that differ by direction of travel; a flow
 * outside every band leaves the pressures as they were.
 */
#include "simulator/filterexercise.h"

#include "bank/numbers.h"

namespace aos::sim {
namespace {

// The top and bottom pressures a valve step shows at the flows in [from, to]; at other flows
// they keep what they show.
struct PressureBand
{
    // Both ends are inclusive, so the band {50, 100} matches every flow from 50 to 100.
    int from;
    int to;
    const char16_t *p1;
    const char16_t *p2;
};

constexpr PressureBand kNa2Opening[] = {{20, 40, u"5.5", u"5.5"}, {50, 100, u"4", u"4"}, {180, 180, u"2", u"2"}};
constexpr PressureBand kNa2Closing[] = {
    {0, 0, u"0", u"0"}, {10, 10, u"6", u"6"}, {20, 40, u"5.5", u"5.5"}, {50, 100, u"4", u"4"}};
constexpr PressureBand kNa4Opening[] = {{10, 40, u"0", u"0"}, {50, 100, u"3", u"3.5"}, {120, 120, u"2", u"4"}};
constexpr PressureBand kNa4Closing[] = {
    {0, 0, u"0", u"0"}, {10, 10, u"6", u"6"}, {20, 40, u"5.5", u"5.5"}, {50, 100, u"3", u"3.5"}};

// The first band holding the flow wins. For example, Na4 opened to 120 matches {120, 120} and
// shows top "2" and bottom "4", while a flow of 110 matches no band and leaves both read-outs
// unchanged.
void showPressures(std::span<const PressureBand> bands, int flow, ExerciseTexts &texts)
{
    for (const PressureBand &band : bands) {
        if (flow >= band.from && flow <= band.to) {
            texts.topPressure = QString::fromUtf16(band.p1);
            texts.bottomPressure = QString::fromUtf16(band.p2);
            return;
        }
    }
}

const QString kWindowCaption = QStringLiteral("Фильтрование, вывод на регенерацию и взрыхление");
const QString kCheckPrompt = QStringLiteral(" Для контроля - нажмите \"КОНТРОЛЬ\"");
const QString kRegenerationAlert = QStringLiteral("Фильтр подлежит выводу на регенерацию!");

} // namespace

const QColor FilterExercise::closedColour(255, 0, 0);
const QColor FilterExercise::openColour(0, 128, 0);
const QColor FilterExercise::flowColour(0, 0, 255);
const QColor FilterExercise::pipeColour(128, 128, 128);

FilterExercise::FilterExercise(Display &display)
    : m_display(display)
{
    // Every valve starts red, that is closed.
    for (QColor &colour : m_valveColours)
        colour = closedColour;
    m_texts.caption = kWindowCaption;
    m_texts.modeLine = QStringLiteral("Режим работы не установлен!");
    m_texts.instructionLine = kCheckPrompt;
}

void FilterExercise::openNa1()
{
    m_na1Open = true;
    setValveColour(Valve::Na1, openColour);
    // Na1 sets both pressures at once, overwriting whatever an Na2 or Na4 step showed last.
    m_texts.topPressure = m_texts.bottomPressure = QStringLiteral("6");
}

void FilterExercise::closeNa1()
{
    m_na1Open = false;
    setValveColour(Valve::Na1, closedColour);
    m_texts.topPressure = m_texts.bottomPressure = QStringLiteral("0");
}

void FilterExercise::openNa2Step()
{
    m_na2.openStep();
    setValveColour(Valve::Na2, openColour);
    // The read-out shows the flow after the step, and the pressure band is chosen by that new
    // flow.
    m_texts.na2Flow = QString::number(m_na2.flow);
    showPressures(kNa2Opening, m_na2.flow, m_texts);
}

void FilterExercise::closeNa2Step()
{
    m_na2.closeStep();
    setValveColour(Valve::Na2, closedColour);
    m_texts.na2Flow = QString::number(m_na2.flow);
    showPressures(kNa2Closing, m_na2.flow, m_texts);
}

void FilterExercise::openNa4Step()
{
    m_na4.openStep();
    setValveColour(Valve::Na4, openColour);
    m_texts.na4Flow = QString::number(m_na4.flow);
    showPressures(kNa4Opening, m_na4.flow, m_texts);
}

void FilterExercise::closeNa4Step()
{
    m_na4.closeStep();
    setValveColour(Valve::Na4, closedColour);
    m_texts.na4Flow = QString::number(m_na4.flow);
    showPressures(kNa4Closing, m_na4.flow, m_texts);
}

void FilterExercise::openNa5()
{
    // Na5 keeps no state apart from its colour, and that colour is what checkLoosening() reads to
    // see whether it is open.
    setValveColour(Valve::Na5, openColour);
}

void FilterExercise::closeNa5()
{
    setValveColour(Valve::Na5, closedColour);
}

void FilterExercise::raiseHardness()
{
    m_hardness += 10;
    m_texts.hardness = QString::number(m_hardness);
    // Every raise past 200 alerts again, so 210 and then 220 each show the regeneration message.
    if (m_hardness > 200)
        m_display.showAlert(kRegenerationAlert);
}

void FilterExercise::lowerHardness()
{
    // Hardness never falls below 60, the value reset() starts from, so lowering it at 60 leaves it
    // at 60.
    m_hardness = qMax(m_hardness - 10, 60);
    m_texts.hardness = QString::number(m_hardness);
}

void FilterExercise::chooseMode(Mode mode)
{
    m_mode = mode;
    switch (mode) {
    case Mode::Filtering:
        m_texts.modeLine = QStringLiteral("Режим работы - Фильтрация!");
        break;
    case Mode::Regeneration:
        // Regeneration alone restarts the stage count; the other modes keep whatever stage was
        // reached.
        m_stage = 0;
        // Only the read-out says so; the hardness itself stays.
        m_texts.hardness = QStringLiteral(">200");
        m_texts.instructionLine = QStringLiteral("Фильтру необходима регенерация");
        m_texts.modeLine = QStringLiteral("Режим работы - Регенерация");
        m_display.showAlert(kRegenerationAlert);
        break;
    case Mode::Loosening:
        m_texts.modeLine = QStringLiteral("Режим работы - Взрыхление");
        break;
    case Mode::None:
        break;
    }
}

void FilterExercise::check()
{
    // Regeneration and no mode have no check, so a press in either changes nothing.
    if (m_mode == Mode::Filtering)
        checkFiltering();
    else if (m_mode == Mode::Loosening)
        checkLoosening();
}

void FilterExercise::checkFiltering()
{
    // The stages cascade within one press: passing stage 0 goes straight on into stage 1's test.
    if (m_stage == 0) {
        m_texts.instructionLine = QStringLiteral("Открыть Na 1");
        m_texts.messageLine.clear();
        m_texts.stageLine = QStringLiteral("Этап № 1");
        if (m_na1Open) {
            m_stage = 1;
            // From here on, paints use pathSpeedFactor until something else sets m_speedFactor.
            m_speedFactor = pathSpeedFactor;
            paint(inletRuns, flowColour);
        } else {
            m_texts.messageLine = QStringLiteral("Na 1 НЕ открыт");
        }
    }
    if (m_stage == 1) {
        m_texts.instructionLine = QStringLiteral("Открыть Na 2");
        m_texts.stageLine = QStringLiteral("Этап № 2");
        // Stage 2 needs an Na2 flow of 180 or more, an opening mark of exactly 1, and an outlet
        // not yet painted. Since the outlet is painted just below, this can only hold on the press
        // that first paints it.
        if (m_na2.flow >= 180) {
            m_texts.instructionLine = QStringLiteral("Расход установлен");
            if (m_na2.openingMark == 1 && !m_flowDrawn) {
                m_texts.instructionLine = QStringLiteral("Na2 приоткрыт");
                m_texts.stageLine.clear();
                m_stage = 2;
            }
        }
    }
    // Water runs on through the filter as soon as Na2 has been opened at all, whatever the
    // stage: the rest of the path is painted once until the next reset.
    if (m_na2.openingMark > 0 && !m_flowDrawn) {
        paint(outletRuns, flowColour);
        m_flowDrawn = true;
    }
    // The stage-2 texts are shown only for this press. The stage is then recomputed from Na1, so
    // the next press starts again from stage 1 or 0.
    if (m_stage == 2) {
        m_texts.instructionLine.clear();
        m_texts.messageLine.clear();
        m_texts.stageLine = QStringLiteral("Режим фильтрации");
    }
    // The filtering stage is derived from Na1 anew at every press.
    m_stage = m_na1Open ? 1 : 0;
}

void FilterExercise::checkLoosening()
{
    // The stage carries over from press to press; a stage passed hands on to the next.
    for (;;) {
        // continue re-enters the switch at the new stage, so one press can pass several stages;
        // return ends the press at the first stage not yet met.
        switch (m_stage) {
        case 0:
            m_texts.instructionLine = QStringLiteral("Закрыть Na 2");
            m_texts.messageLine.clear();
            m_texts.stageLine = QStringLiteral("Этап № 1");
            // Stage 1 needs Na2's closing mark at exactly 2 and Na1 closed. While Na1 is still
            // open, the instruction names Na1 rather than Na2.
            if (m_na2.closingMark == 2 && !m_na1Open) {
                m_stage = 1;
                continue;
            }
            m_texts.instructionLine = m_na1Open ? QStringLiteral("Na 1 НЕ закрыто") : QStringLiteral("Na 2 НЕ закрыто");
            return;
        case 1:
            m_texts.instructionLine = QStringLiteral("Открыть Na 5");
            m_texts.messageLine.clear();
            m_texts.stageLine = QStringLiteral("Этап № 2");
            if (valveColour(Valve::Na5) == openColour) {
                m_stage = 2;
                continue;
            }
            m_texts.instructionLine = QStringLiteral("Na 5 НЕ открыто");
            return;
        case 2:
            m_texts.instructionLine = QStringLiteral("Открыть Na 4");
            m_texts.messageLine.clear();
            m_texts.stageLine = QStringLiteral("Этап № 3");
            if (m_na4.openingMark == 1) {
                // The stage advances even when the read-out shows less than 80; only the
                // instruction warns that the flow is not set.
                m_stage = 3;
                // The read-out is what counts: a flow typed into it takes part.
                if (toNumber(m_texts.na4Flow) < 80)
                    m_texts.instructionLine = QStringLiteral(" Расход не установлен");
                continue;
            }
            m_texts.instructionLine = QStringLiteral("Na 4 НЕ открыто");
            return;
        // Only a read-out that is exactly "120" replaces the instruction; any other text keeps
        // what stage 2 left.
        case 3:
            if (m_texts.na4Flow == QLatin1String("120"))
                m_texts.instructionLine = QStringLiteral("Пока что всё...");
            return;
        default:
            return;
        }
    }
}

void FilterExercise::reset()
{
    // Valve colours and Na1's state are left as they are, and the valves lose only what
    // clearMarks() clears.
    m_stage = 0;
    m_hardness = 60;
    m_na2.clearMarks();
    m_na4.clearMarks();
    m_flowDrawn = false;
    m_mode = Mode::None;

    m_texts.caption = kWindowCaption;
    m_texts.hardness.clear();
    m_texts.na2Flow.clear();
    m_texts.solutionFlow.clear();
    m_texts.na4Flow.clear();
    m_texts.topPressure.clear();
    m_texts.bottomPressure.clear();
    m_texts.solutionPressure.clear();
    m_texts.instructionLine = kCheckPrompt;
    m_texts.stageLine.clear();
    m_texts.messageLine.clear();
    m_texts.modeLine = QStringLiteral("Режим работы НЕ УСТАНОВЛЕН!");

    // The whole path goes back to the pipes' own grey, quickly, in the order it was painted.
    const quint16 kept = m_speedFactor;
    // A factor of 1 is below every menu pace, the smallest being 10. The kept factor is restored
    // for the paints that follow.
    m_speedFactor = 1;
    // The inlet goes first, then the outlet, in the same order checkFiltering() paints them.
    paint(inletRuns, pipeColour);
    paint(outletRuns, pipeColour);
    m_speedFactor = kept;
}

void FilterExercise::showValveMovement()
{
    // A valve stopped part-way shows itself moving, closed and then open again (or the
    // reverse), and rests in the colour of its last step.
    if (m_na2.openingMark == 1 && m_na2.flow < 180) {
        // Two colour changes in a row show the valve passing through closed to open; the second
        // colour is where it rests.
        setValveColour(Valve::Na2, closedColour);
        setValveColour(Valve::Na2, openColour);
    }
    if (m_na2.closingMark == 1 && m_na2.flow != 0) {
        setValveColour(Valve::Na2, openColour);
        setValveColour(Valve::Na2, closedColour);
    }
    if (m_na4.openingMark == 1 && m_na4.flow != 120) {
        setValveColour(Valve::Na4, closedColour);
        setValveColour(Valve::Na4, openColour);
    }
    if (m_na4.closingMark == 1 && m_na4.flow != 0) {
        setValveColour(Valve::Na4, openColour);
        setValveColour(Valve::Na4, closedColour);
    }
}

void FilterExercise::paint(std::span<const PipeRun> runs, const QColor &colour)
{
    // Each run is handed over with the factor current at the call, which is why reset() swaps
    // m_speedFactor around its own paints.
    for (const PipeRun &run : runs)
        m_display.paintPipe(run, colour, m_speedFactor);
}

} // namespace aos::sim
