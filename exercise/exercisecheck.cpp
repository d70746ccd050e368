/*
 * Checks a read exercise description for two kinds of fault and returns them as findings, each
 * tagged with a file and a line. Elements whose rectangles intersect are reported, unless one is a
 * label or both are pipes. For each mode that has stages, a breadth-first search drives copies of
 * an ExerciseEngine with a silent display. It tries every valve and gauge step that can matter to
 * the mode's conditions and checks after each state. It reports the stage no explored state got
 * past, or the stage reached when the state limit cut the search short. checkExerciseFile turns
 * reader errors into a single finding instead.
 */
#include "exercise/exercisecheck.h"

#include "exercise/exerciseengine.h"
#include "exercise/exercisereader.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <deque>

namespace aos::exercise {
namespace {

using namespace Qt::Literals::StringLiterals;
using bankcheck::Finding;

// Beyond this many states the search gives up rather than run for long.
constexpr qsizetype kSearchLimit = 400000;
// Gauges go up without end: the search stops them this many steps above their alert.
constexpr int kGaugeStepsSearched = 5;

// Display that drops every painting and alert, so the engines copied during the search run without
// a window; the engine's own paint() still records painted paths, so conditions on paths still
// work.
class SilentDisplay final : public ExerciseEngine::Display
{
public:
    void paintPipe(const PathRun &, const QColor &, quint16) override {}
    void showAlert(const QString &) override {}
};

// Labels take the size of their text, which only a window knows; pipes join one another.
bool mayOverlap(const Element &a, const Element &b)
{
    if (a.kind == ElementKind::Label || b.kind == ElementKind::Label)
        return true;
    return a.kind == ElementKind::Pipe && b.kind == ElementKind::Pipe;
}

// Compares each pair once (j < i) and reports the later element at its own line, naming the
// earlier element and its line; a pair overlaps at most once in the findings.
void checkOverlaps(const ExerciseDescription &d, QList<Finding> &findings)
{
    for (qsizetype i = 0; i < d.elements.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            const Element &a = d.elements[i];
            const Element &b = d.elements[j];
            if (!mayOverlap(a, b) && a.rect.intersects(b.rect)) {
                findings.append({d.fileName, a.line,
                                 u"элемент «%1» перекрывает элемент «%2» (строка %3)"_s.arg(a.id, b.id).arg(b.line)});
            }
        }
    }
}

// One press the search can try: a valve or gauge id and the direction handed to
// ExerciseEngine::step.
struct Move
{
    QString control;
    StepAction action;
};

// What the conditions of a mode look at: the valves they name and the read-outs they read.
struct Relevant
{
    QSet<QString> valves;
    QSet<QString> readouts;

    // Read-out conditions add their subject to readouts, path conditions add nothing, and every
    // other kind (open, flow, last step) adds its subject to valves.
    void add(const Conditions &conditions)
    {
        for (const Condition &c : conditions) {
            if (c.kind == Condition::Kind::ReadoutRange || c.kind == Condition::Kind::ReadoutText)
                readouts.insert(c.subject);
            else if (c.kind != Condition::Kind::PathPainted)
                valves.insert(c.subject);
        }
    }

    bool writesReadout(const TextSettings &settings) const
    {
        return std::any_of(settings.begin(), settings.end(),
                           [&](const TextSetting &s) { return readouts.contains(s.target); });
    }
};

// Collects every condition the mode can evaluate: each stage's pass, stays-passed, failure-text
// and pass-text conditions, and the after-check paint conditions.
Relevant relevantTo(const ExerciseDescription &d, const Mode &mode)
{
    Relevant relevant;
    for (const Stage &stage : mode.stages) {
        relevant.add(stage.passWhen);
        relevant.add(stage.staysPassedWhile.value_or(Conditions()));
        for (const ConditionalText &text : stage.failures + stage.passTexts)
            relevant.add(text.when);
    }
    for (const AfterCheckPaint &after : mode.afterCheck)
        relevant.add(after.when);
    // A valve that writes a read-out a condition reads matters as much as one it names.
    for (const Valve &valve : d.valves) {
        // A throttle's flow read-out counts as written too, since every step rewrites it.
        bool writes = relevant.readouts.contains(valve.flowReadout) || relevant.writesReadout(valve.onOpen)
                      || relevant.writesReadout(valve.onClose);
        for (const FlowBand &band : valve.opening + valve.closing)
            writes = writes || relevant.writesReadout(band.texts);
        if (writes)
            relevant.valves.insert(valve.id);
    }
    return relevant;
}

// Searches breadth first over what the trainee can do in `mode`: every step of a valve or
// gauge that a condition depends on, and "КОНТРОЛЬ". Returns the furthest stage any check
// reached.
int furthestReachable(const ExerciseDescription &d, const Mode &mode, bool &gaveUp)
{
    const Relevant relevant = relevantTo(d, mode);
    QList<Move> moves;
    // Both directions for each relevant valve, and for each gauge whose read-out a condition
    // reads; other controls change nothing the mode's conditions read, so leaving them out shrinks
    // the search.
    for (const Valve &valve : d.valves) {
        if (relevant.valves.contains(valve.id))
            moves << Move{valve.id, StepAction::Open} << Move{valve.id, StepAction::Close};
    }
    for (const Gauge &gauge : d.gauges) {
        if (relevant.readouts.contains(gauge.readout))
            moves << Move{gauge.id, StepAction::Open} << Move{gauge.id, StepAction::Close};
    }

    SilentDisplay display;
    ExerciseEngine start(d, display);
    start.chooseMode(mode.id);
    std::deque<ExerciseEngine> queue{start};
    // States are told apart only by the read-outs the conditions read, so two states that differ
    // only in other texts count as one.
    QSet<QByteArray> seen{start.stateKey(relevant.readouts)};
    int furthest = 0;
    const auto visit = [&](const ExerciseEngine &next) {
        const QByteArray key = next.stateKey(relevant.readouts);
        if (!seen.contains(key)) {
            seen.insert(key);
            queue.push_back(next);
        }
    };
    while (!queue.empty()) {
        // The limit counts states seen, not states expanded, so unexpanded states may remain in
        // the queue when it trips; the stage reported is then only the furthest found so far.
        if (seen.size() > kSearchLimit) {
            gaveUp = true;
            break;
        }
        const ExerciseEngine current = queue.front();
        queue.pop_front();
        // The checked copy is queued as a state of its own (its stage counter and painted paths
        // may have moved), while the moves start from the unchecked state, so a check is tried at
        // every point but never forced.
        ExerciseEngine checked = current;
        checked.check();
        furthest = std::max(furthest, checked.furthestStage());
        // Once any state passes every stage, nothing is left to report for this mode.
        if (furthest >= mode.stages.size())
            break;
        visit(checked);
        for (const Move &move : moves) {
            if (const Gauge *gauge = d.gauge(move.control); gauge && move.action == StepAction::Open) {
                // Gauges rise without bound, so up steps stop at the alert (or the floor when
                // there is none) plus five steps: alertAbove 30 with step 10 gives top 80, and a
                // gauge at 80 is not stepped up again.
                const int top = gauge->alertAbove.value_or(gauge->floor) + kGaugeStepsSearched * gauge->step;
                if (current.gaugeValue(gauge->id) >= top)
                    continue;
            }
            ExerciseEngine next = current;
            next.step(move.control, move.action);
            visit(next);
        }
    }
    return furthest;
}

// At most one finding per mode with stages: the stage at index furthest, named by its title or,
// when the title is absent or empty, by its 1-based number.
void checkStages(const ExerciseDescription &d, QList<Finding> &findings)
{
    for (const Mode &mode : d.modes) {
        if (mode.stages.isEmpty())
            continue;
        bool gaveUp = false;
        const int furthest = furthestReachable(d, mode, gaveUp);
        if (furthest >= mode.stages.size())
            continue;
        const Stage &stage = mode.stages[furthest];
        const QString name = stage.title.value_or(QString()).isEmpty() ? u"№ %1"_s.arg(furthest + 1)
                                                                       : u"«%1»"_s.arg(*stage.title);
        findings.append(
            {d.fileName, stage.line,
             gaveUp
                 ? u"режим «%1»: этап %2 не пройден за %3 состояний, проверка прервана"_s.arg(mode.menuText, name)
                       .arg(kSearchLimit)
                 : u"режим «%1»: этап %2 не пройти никакой последовательностью действий"_s.arg(mode.menuText, name)});
    }
}

} // namespace

QList<Finding> checkExercise(const ExerciseDescription &description)
{
    QList<Finding> findings;
    checkOverlaps(description, findings);
    checkStages(description, findings);
    return findings;
}

QList<Finding> checkExerciseFile(const QString &path)
{
    try {
        ExerciseDescription description = readExerciseFile(path);
        description.fileName = path;
        return checkExercise(description);
    } catch (const ExerciseFormatError &error) {
        const QString where = error.field.isEmpty() ? QString() : u"поле «%1»: "_s.arg(error.field);
        return {{path, error.line, where + error.problem}};
    } catch (const AppError &error) {
        return {{path, 0, error.text()}};
    }
}

} // namespace aos::exercise
