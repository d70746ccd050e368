#pragma once

#include "exercise/exercisedescription.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>

namespace aos::exercise {

// Runs an exercise described in a file: the valves and gauges the trainee moves, the mode
// chosen, the staged checks and the flow painted when a stage passes. No widget: the window
// shows the state after each operation and paints through the Display it gives.
class ExerciseEngine
{
public:
    class Display
    {
    public:
        virtual ~Display() = default;
        // Paints `run` in `colour` at the pace of `speedFactor`; returns when it is painted.
        virtual void paintPipe(const PathRun &run, const QColor &colour, quint16 speedFactor) = 0;
        virtual void showAlert(const QString &message) = 0;
    };

    static const QColor closedColour; // red
    static const QColor openColour;   // dark green
    static const QColor flowColour;   // pure blue
    static const QColor pipeColour;   // grey

    // `description` must outlive the engine.
    ExerciseEngine(const ExerciseDescription &description, Display &display);

    const ExerciseDescription &description() const { return m_description; }

    // The text of a line ("instruction", "stage", "message", "mode") or of a read-out.
    QString text(const QString &target) const { return m_texts.value(target); }
    // What was typed into a read-out: the checks read it as shown.
    void setText(const QString &target, const QString &text) { m_texts.insert(target, text); }

    QColor valveColour(const QString &valve) const;
    bool isOpen(const QString &valve) const;
    int flow(const QString &valve) const;
    LastStep lastStep(const QString &valve) const;
    int gaugeValue(const QString &gauge) const { return m_gauges.value(gauge); }
    bool isPainted(const QString &path) const { return m_painted.contains(path); }

    // The chosen mode; null before one is chosen and after a reset.
    const Mode *mode() const { return m_mode; }
    int stage() const { return m_stage; }
    // The furthest stage the last check reached, counting from 0; the number of stages of the
    // mode when it passed them all.
    int furthestStage() const { return m_furthestStage; }
    quint16 speedFactor() const { return m_speedFactor; }
    void setSpeedFactor(quint16 factor) { m_speedFactor = factor; }

    // A valve opens (a throttle by one step), a gauge goes up. Unknown ids do nothing.
    void open(const QString &control);
    void close(const QString &control);
    void step(const QString &control, StepAction action);

    void chooseMode(const QString &mode);
    // "КОНТРОЛЬ": runs the stages of the chosen mode from the one reached on.
    void check();
    // "Повторить ?": starts over, keeping the valves where they are.
    void reset();
    // The valve movement display the window calls every 10 ms.
    void showValveMovement();

    bool holds(const Conditions &conditions) const;

    // The state as bytes, for searches over the states an exercise can reach: the stage,
    // the valves, gauges and painted paths, and the texts of `texts` (a condition reads only
    // read-outs; other texts need not tell states apart).
    QByteArray stateKey(const QSet<QString> &texts) const;

private:
    struct ValveState
    {
        bool open = false;
        int flow = 0;
        LastStep lastStep = LastStep::None;
        QColor colour = closedColour;
    };

    void apply(const TextSettings &settings);
    void apply(const QList<ConditionalText> &texts);
    void paint(const QString &path, const QColor &colour);
    bool holds(const Condition &condition) const;

    const ExerciseDescription &m_description;
    Display &m_display;
    QHash<QString, QString> m_texts;
    QHash<QString, ValveState> m_valves;
    QHash<QString, int> m_gauges;
    QSet<QString> m_painted;
    const Mode *m_mode = nullptr;
    int m_stage = 0;
    int m_furthestStage = 0;
    quint16 m_speedFactor;
};

} // namespace aos::exercise
