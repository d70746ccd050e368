/*
 * Implements ExerciseEngine, a state machine over the description's valves, gauges, texts and
 * painted paths, driven by step, chooseMode, check and reset. State lives in hashes keyed by id:
 * texts by line or read-out name, valve states, gauge values, and the set of painted paths;
 * lookups of unknown ids give default values. check walks the chosen mode's stages from the one
 * shared counter, applying texts and painting paths through the Display as stages pass. stateKey
 * serialises the state conditions can observe, so searches can spot repeats.
 */
#include "exercise/exerciseengine.h"

#include "bank/numbers.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace aos::exercise {

// Valves start red; steps turn them green or red. Passed paths are painted in flowColour, and
// reset repaints every path in pipeColour.
const QColor ExerciseEngine::closedColour(255, 0, 0);
const QColor ExerciseEngine::openColour(0, 128, 0);
const QColor ExerciseEngine::flowColour(0, 0, 255);
const QColor ExerciseEngine::pipeColour(128, 128, 128);

// Every valve starts closed with zero flow, and every gauge at 0 rather than its floor or reset
// value, which only reset() applies.
ExerciseEngine::ExerciseEngine(const ExerciseDescription &description, Display &display)
    : m_description(description)
    , m_display(display)
    , m_speedFactor(description.startSpeedFactor)
{
    for (const Valve &valve : description.valves)
        m_valves.insert(valve.id, ValveState());
    for (const Gauge &gauge : description.gauges)
        m_gauges.insert(gauge.id, 0);
    apply(description.startTexts);
}

QColor ExerciseEngine::valveColour(const QString &valve) const
{
    return m_valves.value(valve).colour;
}

// A throttle counts as open whenever its flow is above 0, whatever its open flag says; an on/off
// valve uses the flag that step sets. An id that names no valve gets a default state and reads as
// closed.
bool ExerciseEngine::isOpen(const QString &valve) const
{
    const ValveState state = m_valves.value(valve);
    const Valve *described = m_description.valve(valve);
    return described && described->kind == ValveKind::Throttle ? state.flow > 0 : state.open;
}

int ExerciseEngine::flow(const QString &valve) const
{
    return m_valves.value(valve).flow;
}

LastStep ExerciseEngine::lastStep(const QString &valve) const
{
    return m_valves.value(valve).lastStep;
}

void ExerciseEngine::open(const QString &control)
{
    step(control, StepAction::Open);
}

void ExerciseEngine::close(const QString &control)
{
    step(control, StepAction::Close);
}

void ExerciseEngine::step(const QString &control, StepAction action)
{
    const bool opening = action == StepAction::Open;
    // A gauge is looked up first, so an id used by both a gauge and a valve acts as the gauge.
    if (const Gauge *gauge = m_description.gauge(control)) {
        int &value = m_gauges[gauge->id];
        // Up adds the step without limit; down stops at the floor, so step 10, floor 0 and value 5
        // give 0. The alert fires on every up step that leaves the value above alertAbove, not
        // only the first.
        value = opening ? value + gauge->step : std::max(value - gauge->step, gauge->floor);
        m_texts.insert(gauge->readout, QString::number(value));
        if (opening && gauge->alertAbove && value > *gauge->alertAbove)
            m_display.showAlert(gauge->alert);
        return;
    }
    const Valve *valve = m_description.valve(control);
    if (!valve)
        return;
    ValveState &state = m_valves[valve->id];
    // Any step recolours the valve, even one that changes nothing, such as closing a throttle
    // already at 0.
    state.colour = opening ? openColour : closedColour;
    if (valve->kind == ValveKind::OnOff) {
        state.open = opening;
        apply(opening ? valve->onOpen : valve->onClose);
        return;
    }
    if (opening) {
        // Only a step beyond the limit counts as too far: landing on it does not.
        const bool pastLimit = state.flow + valve->step > valve->limit;
        state.flow = std::min(state.flow + valve->step, valve->max);
        state.lastStep = pastLimit ? LastStep::OpenedPastLimit : LastStep::Opened;
    } else {
        state.flow = std::max(state.flow - valve->step, 0);
        // Example: flow 5, step 10 closes to 0 and records ClosedToZero.
        state.lastStep = state.flow == 0 ? LastStep::ClosedToZero : LastStep::ClosedPartly;
    }
    if (!valve->flowReadout.isEmpty())
        m_texts.insert(valve->flowReadout, QString::number(state.flow));
    // At flows outside every band the texts stay as they are.
    for (const FlowBand &band : opening ? valve->opening : valve->closing) {
        if (state.flow >= band.from && state.flow <= band.to) {
            apply(band.texts);
            break;
        }
    }
}

// An unknown id leaves the mode as it was. Without restartsStages the stage counter carries over
// from the previous mode.
void ExerciseEngine::chooseMode(const QString &id)
{
    const auto it = std::find_if(m_description.modes.begin(), m_description.modes.end(),
                                 [&](const Mode &mode) { return mode.id == id; });
    if (it == m_description.modes.end())
        return;
    m_mode = &*it;
    if (m_mode->restartsStages)
        m_stage = 0;
    apply(m_mode->onChoose);
    if (!m_mode->alert.isEmpty())
        m_display.showAlert(m_mode->alert);
}

void ExerciseEngine::check()
{
    if (!m_mode)
        return;
    const QList<Stage> &stages = m_mode->stages;
    // One stage counter serves every mode: a stage beyond this mode's last runs nothing, and
    // a mode whose stages have all passed shows its closing texts again.
    bool allPassed = m_stage == stages.size();
    // A stage's title and instruction are shown and the message cleared before its test, so a
    // stage that fails still shows them.
    while (m_stage < stages.size()) {
        const Stage &stage = stages[m_stage];
        if (stage.title)
            m_texts.insert(QStringLiteral("stage"), *stage.title);
        if (stage.instruction)
            m_texts.insert(QStringLiteral("instruction"), *stage.instruction);
        if (stage.title || stage.instruction)
            m_texts.remove(QStringLiteral("message"));
        // The first failure entry whose conditions hold writes its line; when none holds, the
        // lines keep their texts. Either way the walk stops at this stage.
        if (!holds(stage.passWhen)) {
            const auto failure = std::find_if(stage.failures.begin(), stage.failures.end(),
                                              [&](const ConditionalText &text) { return holds(text.when); });
            if (failure != stage.failures.end())
                m_texts.insert(failure->line, failure->text);
            break;
        }
        // Pass texts are tested against the state as it is at the moment the stage passed.
        apply(stage.passTexts);
        if (stage.speedFactor)
            m_speedFactor = *stage.speedFactor;
        for (const QString &path : stage.paint)
            paint(path, flowColour);
        allPassed = ++m_stage == stages.size();
    }
    // Recorded before the rewind below, so it tells how far this check got: a 3-stage mode passed
    // in full gives 3.
    m_furthestStage = int(m_stage);
    for (const AfterCheckPaint &after : m_mode->afterCheck) {
        // The isPainted test makes each after-check path paint at most once until reset clears the
        // painted set.
        if (!isPainted(after.path) && holds(after.when))
            paint(after.path, flowColour);
    }
    // Once the flow has run its way.
    if (allPassed)
        apply(m_mode->done);
    // Stages that stay passed only while their conditions hold are checked afresh each time.
    if (std::any_of(stages.begin(), stages.end(),
                    [](const Stage &stage) { return stage.staysPassedWhile.has_value(); })) {
        // The counter stops at the first stage that lacks staysPassedWhile or whose
        // staysPassedWhile fails, so a stage without those conditions ends the rewind even if it
        // passed before.
        m_stage = 0;
        while (m_stage < stages.size() && stages[m_stage].staysPassedWhile && holds(*stages[m_stage].staysPassedWhile))
            ++m_stage;
    }
}

void ExerciseEngine::reset()
{
    // With no mode, check does nothing until chooseMode. Gauges take their reset value; valves
    // keep their open flag and flow but lose their last step.
    m_stage = 0;
    m_mode = nullptr;
    for (const Gauge &gauge : m_description.gauges)
        m_gauges.insert(gauge.id, gauge.resetValue);
    for (ValveState &state : m_valves)
        state.lastStep = LastStep::None;
    m_painted.clear();
    m_texts.clear();
    apply(m_description.resetTexts);

    // Every path goes back to the pipes' own grey, quickly, in the order of the file.
    const quint16 kept = m_speedFactor;
    // paint marks each path as painted, so the set is cleared again after the grey repaint; the
    // pace is forced to 1 and then restored.
    m_speedFactor = 1;
    for (const FlowPath &path : m_description.paths)
        paint(path.id, pipeColour);
    m_painted.clear();
    m_speedFactor = kept;
}

void ExerciseEngine::showValveMovement()
{
    // A throttle stopped part-way shows itself moving and rests in the colour of its last step.
    for (const Valve &valve : m_description.valves) {
        // Only recolours; a throttle opened to max or closed to zero keeps the colour step gave
        // it.
        if (valve.kind != ValveKind::Throttle)
            continue;
        ValveState &state = m_valves[valve.id];
        if (state.lastStep == LastStep::Opened && state.flow < valve.max)
            state.colour = openColour;
        else if (state.lastStep == LastStep::ClosedPartly && state.flow != 0)
            state.colour = closedColour;
    }
}

void ExerciseEngine::apply(const TextSettings &settings)
{
    for (const TextSetting &setting : settings)
        m_texts.insert(setting.target, setting.text);
}

// Each entry is tested on its own, so several may write the same line; the last one that holds
// wins.
void ExerciseEngine::apply(const QList<ConditionalText> &texts)
{
    for (const ConditionalText &text : texts) {
        if (holds(text.when))
            m_texts.insert(text.line, text.text);
    }
}

void ExerciseEngine::paint(const QString &id, const QColor &colour)
{
    // An unknown path id paints nothing and is not marked painted.
    const FlowPath *path = m_description.path(id);
    if (!path)
        return;
    // Runs are painted in their order, each call returning once its run is drawn.
    for (const PathRun &run : path->runs)
        m_display.paintPipe(run, colour, m_speedFactor);
    m_painted.insert(id);
}

QByteArray ExerciseEngine::stateKey(const QSet<QString> &texts) const
{
    // Valves, gauges and paths are written in description order, so keys from engines on the same
    // description compare byte for byte; the speed factor and furthest stage are not part of the
    // key.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << m_stage << (m_mode ? m_mode->id : QString());
    // Sets keep no order: the texts go in sorted.
    QStringList targets = texts.values();
    targets.sort();
    for (const QString &target : targets)
        out << m_texts.value(target);
    for (const Valve &valve : m_description.valves) {
        const ValveState state = m_valves.value(valve.id);
        // The colour goes in too, so two states that differ only in a valve's colour count as
        // distinct.
        out << state.open << state.flow << int(state.lastStep) << state.colour.rgb();
    }
    for (const Gauge &gauge : m_description.gauges)
        out << m_gauges.value(gauge.id);
    for (const FlowPath &path : m_description.paths)
        out << m_painted.contains(path.id);
    return key;
}

bool ExerciseEngine::holds(const Conditions &conditions) const
{
    // An empty list holds.
    return std::all_of(conditions.begin(), conditions.end(), [this](const Condition &c) { return holds(c); });
}

bool ExerciseEngine::holds(const Condition &c) const
{
    switch (c.kind) {
    case Condition::Kind::ValveOpen:
        return isOpen(c.subject) == c.expected;
    case Condition::Kind::ValveFlow:
        return flow(c.subject) >= c.from && flow(c.subject) <= c.to;
    case Condition::Kind::LastStepIn:
        return c.steps.contains(lastStep(c.subject));
    case Condition::Kind::ReadoutRange: {
        // The read-out is converted from its shown text, so a typed value counts the same as one
        // the engine wrote.
        const qint64 value = toNumber(text(c.subject));
        return value >= c.from && value <= c.to;
    }
    case Condition::Kind::ReadoutText:
        return text(c.subject) == c.text;
    case Condition::Kind::PathPainted:
        return isPainted(c.subject) == c.expected;
    }
    return false;
}

} // namespace aos::exercise
