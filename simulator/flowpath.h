#pragma once

#include <QLatin1StringView>
#include <QPoint>
#include <QRect>

#include <array>

namespace aos::sim {

// How a pipe is painted: the routines grow a 1-pixel line from a start point, one pixel
// per step, downwards, upwards or to the right.
enum class PaintRoutine { Downward, Upward, Rightward };

// One pipe of the water path and how the flow runs along it.
struct PipeRun
{
    QLatin1StringView pipe; // the objectName of the pipe control
    PaintRoutine routine;
    // Upward only: how far above the pipe's bottom edge the line starts (the outlet pipe
    // starts one pixel higher than the others).
    int bottomInset = 1;
};

// The pixels a run covers on a pipe placed at `pipeGeometry`: `length` pixels from
// `start`, each `step` from the one before.
struct Stroke
{
    QPoint start;
    QPoint step;
    int length = 0;

    QPoint pixel(int index) const { return start + step * index; }
    // The rectangle of the first `count` pixels (empty for none).
    QRect firstPixels(int count) const;
};

Stroke strokeOf(const PipeRun &run, const QRect &pipeGeometry);

using namespace Qt::Literals::StringLiterals;

// The filtering path in flow order: the inlet up to Na1, then the rest up to the outlet.
inline constexpr std::array<PipeRun, 3> inletRuns = {{
    {"line_U1"_L1, PaintRoutine::Downward},
    {"line_U2"_L1, PaintRoutine::Downward},
    {"line_D1"_L1, PaintRoutine::Rightward},
}};

inline constexpr std::array<PipeRun, 9> outletRuns = {{
    {"line_D2"_L1, PaintRoutine::Rightward},
    {"line_U3"_L1, PaintRoutine::Upward},
    {"line_U4"_L1, PaintRoutine::Upward},
    {"line_D4"_L1, PaintRoutine::Rightward},
    {"line_U5"_L1, PaintRoutine::Downward},
    {"line_U6"_L1, PaintRoutine::Downward},
    {"line_D5"_L1, PaintRoutine::Rightward},
    {"line_D6"_L1, PaintRoutine::Rightward},
    {"line_U7"_L1, PaintRoutine::Upward, 2},
}};

} // namespace aos::sim
