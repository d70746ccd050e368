#include "simulator/flowpath.h"

namespace aos::sim {

QRect Stroke::firstPixels(int count) const
{
    if (count <= 0)
        return {};
    const QPoint end = pixel(count - 1);
    return QRect(QPoint(qMin(start.x(), end.x()), qMin(start.y(), end.y())),
                 QPoint(qMax(start.x(), end.x()), qMax(start.y(), end.y())));
}

Stroke strokeOf(const PipeRun &run, const QRect &pipe)
{
    // The line runs one pixel inside the pipe's left edge, over the half of the pipe that shows.
    const int x = pipe.left() + 1;
    switch (run.routine) {
    case PaintRoutine::Downward:
        return {QPoint(x, pipe.top()), QPoint(0, 1), pipe.height()};
    case PaintRoutine::Upward:
        return {QPoint(x, pipe.top() + pipe.height() - run.bottomInset), QPoint(0, -1), pipe.height()};
    case PaintRoutine::Rightward:
        return {QPoint(x, pipe.top() + 1), QPoint(1, 0), pipe.width()};
    }
    return {};
}

} // namespace aos::sim
