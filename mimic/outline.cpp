/*
 * Draws polygon outlines with integer Bresenham steps, one segment per pair of consecutive points,
 * the last closing back to the first.
 */
#include "mimic/outline.h"

#include <cstdlib>

namespace aos {
namespace {

// Bresenham's line from `from` towards `to`, without the end pixel.
void drawSegment(QImage &canvas, QPoint from, QPoint to, QRgb colour)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint point = from;
    // Stops on reaching `to` without painting it; the next segment starts there, so each vertex is
    // painted once. Equal end points draw nothing.
    while (point != to) {
        if (canvas.rect().contains(point))
            canvas.setPixel(point, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            point.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            point.ry() += stepY;
        }
    }
}

} // namespace

void drawClosedOutline(QImage &canvas, const QPolygon &points, QRgb colour)
{
    // An empty polygon draws nothing and a one-point polygon gives one zero-length segment, also
    // nothing.
    for (qsizetype i = 0; i < points.size(); ++i)
        drawSegment(canvas, points.at(i), points.at((i + 1) % points.size()), colour);
}

} // namespace aos
