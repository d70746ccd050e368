#pragma once

#include "simulator/flowpath.h"
#include "simulator/throttlevalve.h"

#include <QColor>
#include <QString>

#include <span>

namespace aos::sim {

enum class Mode { None, Filtering, Regeneration, Loosening };

enum class Valve { Na1, Na2, Na4, Na5 };

// The texts the exercise window shows. The read-outs are editable fields: what is typed
// into them is written back here, and the loosening check reads `na4Flow` as text.
struct ExerciseTexts
{
    QString caption;
    QString instructionLine;
    QString stageLine;
    QString messageLine;
    QString modeLine;
    QString na2Flow;
    QString solutionFlow;
    QString na4Flow;
    QString topPressure;
    QString bottomPressure;
    QString solutionPressure;
    QString hardness;
};

// The sodium-cation filter exercise without its window: the valves, the modes, the staged
// checks and which pipes the water runs through. The window calls the operations and
// shows the state; painting and the alert go through the Display it is given.
class FilterExercise
{
public:
    class Display
    {
    public:
        virtual ~Display() = default;
        // Paints `run` in `colour`, one pixel per step, at the pace of `speedFactor`;
        // returns when the pipe is painted.
        virtual void paintPipe(const PipeRun &run, const QColor &colour, quint16 speedFactor) = 0;
        virtual void showAlert(const QString &message) = 0;
    };

    static const QColor closedColour; // red
    static const QColor openColour;   // dark green
    static const QColor flowColour;   // pure blue
    static const QColor pipeColour;   // grey
    static constexpr quint16 startSpeedFactor = 45;
    static constexpr quint16 pathSpeedFactor = 450;

    explicit FilterExercise(Display &display);

    Mode mode() const { return m_mode; }
    int stage() const { return m_stage; }
    bool na1Open() const { return m_na1Open; }
    const ThrottleValve &na2() const { return m_na2; }
    const ThrottleValve &na4() const { return m_na4; }
    int hardness() const { return m_hardness; }
    bool flowDrawn() const { return m_flowDrawn; }
    quint16 speedFactor() const { return m_speedFactor; }
    QColor valveColour(Valve valve) const { return m_valveColours[int(valve)]; }
    const ExerciseTexts &texts() const { return m_texts; }
    // For the window to write back what was typed into a read-out.
    ExerciseTexts &texts() { return m_texts; }

    void openNa1();
    void closeNa1();
    void openNa2Step();
    void closeNa2Step();
    void openNa4Step();
    void closeNa4Step();
    void openNa5();
    void closeNa5();
    void raiseHardness();
    void lowerHardness();

    void chooseMode(Mode mode);
    void setSpeedFactor(quint16 factor) { m_speedFactor = factor; }

    // "КОНТРОЛЬ": runs the stages of the chosen mode from the current one on.
    void check();
    // "Повторить ?": starts the exercise over, but keeps Na1 open, the Na2 and Na4 flows
    // and every valve colour.
    void reset();
    // The 10 ms valve movement display.
    void showValveMovement();

private:
    void checkFiltering();
    void checkLoosening();
    void paint(std::span<const PipeRun> runs, const QColor &colour);
    void setValveColour(Valve valve, const QColor &colour) { m_valveColours[int(valve)] = colour; }

    Display &m_display;
    Mode m_mode = Mode::None;
    int m_stage = 0;
    bool m_na1Open = false;
    ThrottleValve m_na2{180};
    ThrottleValve m_na4{120};
    int m_hardness = 0;
    bool m_flowDrawn = false;
    quint16 m_speedFactor = startSpeedFactor;
    QColor m_valveColours[4];
    ExerciseTexts m_texts;
};

} // namespace aos::sim
