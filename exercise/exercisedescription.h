#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace aos::exercise {

// An exercise read from a file: the mimic diagram, the valves and read-outs on it, and the
// modes with the stages the trainee passes by setting the valves. Ids are the objectNames
// the window gives its controls; every reference between the parts goes by id.

enum class ElementKind { Pipe, Arrow, Vessel, Valve, Picture, Label, Readout, Button };
enum class Orientation { Horizontal, Vertical };
// Which way a button moves its control: a valve opens or closes (a throttle by one step),
// a gauge goes up or down by its step.
enum class StepAction { Open, Close };

struct Element
{
    ElementKind kind = ElementKind::Pipe;
    QString id;
    QRect rect;                                        // a label keeps only its top-left corner
    Orientation orientation = Orientation::Horizontal; // pipes and valve symbols
    bool pointsUp = false;                             // arrows
    QColor colour;                                     // vessels and labels; invalid: the default
    QString text;                                      // labels, button signs, read-out tooltips
    QString artwork;                                   // pictures, and buttons drawn as a picture
    int fontSize = 0;                                  // labels and buttons; 0: the default
    bool bold = false;
    QString control; // buttons: the valve or gauge they move
    StepAction action = StepAction::Open;
    int line = 0; // where the element begins in its file
};

// Texts set at once: the exercise's lines ("instruction", "stage", "message", "mode") and
// read-outs, by name or id, each with its new text.
struct TextSetting
{
    QString target;
    QString text;
};
using TextSettings = QList<TextSetting>;

enum class ValveKind { OnOff, Throttle };

// What a throttle's last step did, since the start or the last reset.
enum class LastStep { None, Opened, OpenedPastLimit, ClosedPartly, ClosedToZero };

// The texts a throttle step shows when the flow it leaves lies in [from, to].
struct FlowBand
{
    int from = 0;
    int to = 0;
    TextSettings texts;
};

struct Valve
{
    QString id; // the valve symbol on the diagram
    ValveKind kind = ValveKind::OnOff;
    // On/off valves: the texts shown when opened and when closed.
    TextSettings onOpen;
    TextSettings onClose;
    // Throttles: the flow moves by `step` within [0, max]; an opening step that would go
    // beyond `limit` counts as too far.
    int step = 10;
    int max = 0;
    int limit = 0;
    QString flowReadout; // shows the flow after every step; empty: none
    QList<FlowBand> opening;
    QList<FlowBand> closing;
};

// A value set with up and down buttons that only shows in its read-out (the water's hardness).
struct Gauge
{
    QString id;
    QString readout;
    int step = 10;
    int floor = 0;      // a step down stops here
    int resetValue = 0; // the value after "Повторить ?"
    std::optional<int> alertAbove;
    QString alert;
};

// A named sequence of pipes that the flow runs through, in flow order.
enum class PaintRoutine { Downward, Upward, Rightward };

struct PathRun
{
    QString pipe;
    PaintRoutine routine = PaintRoutine::Downward;
    int bottomInset = 1; // upward runs: how far above the pipe's bottom the line starts
};

struct FlowPath
{
    QString id;
    QList<PathRun> runs;
};

// One test of the state; a list of them holds when all hold.
struct Condition
{
    enum class Kind { ValveOpen, ValveFlow, LastStepIn, ReadoutRange, ReadoutText, PathPainted };
    Kind kind = Kind::ValveOpen;
    QString subject;      // a valve, read-out or path id
    bool expected = true; // ValveOpen, PathPainted
    int from = 0;         // ValveFlow, ReadoutRange: the range, both ends included
    int to = 0;
    QList<LastStep> steps; // LastStepIn
    QString text;          // ReadoutText
};
using Conditions = QList<Condition>;

// A text shown when its conditions hold (no conditions: always).
struct ConditionalText
{
    Conditions when;
    QString line; // "instruction", "stage", "message" or a read-out id
    QString text;
};

struct Stage
{
    // Shown when the stage is reached; absent: the line keeps what it shows.
    std::optional<QString> title;       // on the stage line
    std::optional<QString> instruction; // on the instruction line
    Conditions passWhen;
    // Shown when the stage fails: the first entry whose conditions hold.
    QList<ConditionalText> failures;
    // When it passes: texts shown, paths painted, the painting pace set.
    QList<ConditionalText> passTexts;
    QStringList paint;
    std::optional<quint16> speedFactor;
    // A stage with these conditions counts as passed at the next check while they hold;
    // see Mode::stages.
    std::optional<Conditions> staysPassedWhile;
    int line = 0;
};

// Painted once after the stages of a check while its conditions hold, until the next reset.
struct AfterCheckPaint
{
    Conditions when;
    QString path;
};

struct Mode
{
    QString id;
    QString menuText;
    QString objectName; // of the menu action
    TextSettings onChoose;
    bool restartsStages = false; // choosing the mode starts the stages over
    QString alert;               // shown when the mode is chosen; empty: none
    // The stages in order. The exercise has one stage counter: a check goes on from the
    // stage reached, through every stage that passes. If any stage has staysPassedWhile,
    // after each check the counter goes back to the first stage whose conditions fail.
    QList<Stage> stages;
    TextSettings done; // shown when the last stage passes
    QList<AfterCheckPaint> afterCheck;
    int line = 0;
};

struct ExerciseDescription
{
    QString fileName;
    QString title; // the window caption
    QSize diagramSize{800, 500};
    QPoint checkPanel{600, 40}; // top-left of the check panel on the diagram
    quint16 startSpeedFactor = 45;
    TextSettings startTexts; // shown at the start
    TextSettings resetTexts; // shown after "Повторить ?", all other lines and read-outs empty
    QList<Element> elements;
    QList<Valve> valves;
    QList<Gauge> gauges;
    QList<FlowPath> paths;
    QList<Mode> modes;

    const Element *element(QStringView id) const;
    const Valve *valve(QStringView id) const;
    const Gauge *gauge(QStringView id) const;
    const FlowPath *path(QStringView id) const;
};

// The lines of the check panel a TextSetting may name besides read-outs.
inline constexpr const char *kLineNames[] = {"instruction", "stage", "message", "mode"};

} // namespace aos::exercise
