// The outlines and seeds of the outlined mimic symbols, at width w and height h.
#include "mimic/downarrow.h"
#include "mimic/horizontalvalve.h"
#include "mimic/uparrow.h"
#include "mimic/verticalvalve.h"
#include "mimic/vessel.h"

#include <QMouseEvent>

namespace aos {

namespace {

constexpr QSize kArrowSize(12, 12);
constexpr QSize kValveSize(12, 12);

// The meeting point of the valve triangles.
QPoint valveCentre(int w, int h)
{
    // The x is one right of the middle for even widths: 7 at w = 12, 6 at w = 11.
    return {(w + 2) / 2, h / 2};
}

} // namespace

UpArrow::UpArrow(QWidget *parent)
    : OutlinedSymbol(kArrowSize, parent)
{
}

UpArrow::Drawing UpArrow::drawing(int w, int h) const
{
    // At 12 by 12 the outline is (6, 1), (2, 10), (10, 10) and the colour seed (5, 8) lies inside
    // it.
    return {QPoint(2, 2),
            {QPolygon({QPoint(w / 2, 1), QPoint(2, h - 2), QPoint(w - 2, h - 2)})},
            {QPoint(w / 2 - 1, h - 4)}};
}

DownArrow::DownArrow(QWidget *parent)
    : OutlinedSymbol(kArrowSize, parent)
{
}

DownArrow::Drawing DownArrow::drawing(int w, int h) const
{
    // At 12 by 12 the outline is (10, 2), (0, 2), (5, 10) with the colour seed (5, 6) inside; the
    // background seed is off the image.
    return {QPoint(8, 19),
            {QPolygon({QPoint(w - 2, 2), QPoint(0, 2), QPoint((w - 2) / 2, h - 2)})},
            {QPoint(w / 2 - 1, h / 2)}};
}

Vessel::Vessel(QWidget *parent)
    : OutlinedSymbol(QSize(35, 35), parent)
{
}

Vessel::Drawing Vessel::drawing(int w, int h) const
{
    return {std::nullopt,
            {QPolygon({QPoint(2, 2), QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2)})},
            {QPoint(8, 19)}};
}

HorizontalValve::HorizontalValve(QWidget *parent)
    : OutlinedSymbol(kValveSize, parent)
{
}

HorizontalValve::Drawing HorizontalValve::drawing(int w, int h) const
{
    const QPoint c = valveCentre(w, h);
    // Each triangle has its base on a side edge and its tip at the centre; at 12 by 12 the seeds
    // (3, 6) and (8, 6) fall one in each.
    return {QPoint(2, 2),
            {QPolygon({QPoint(1, 1), c, QPoint(1, h - 1)}), QPolygon({c, QPoint(w - 1, 1), QPoint(w - 1, h - 1)})},
            {QPoint(3, h / 2), QPoint(w - 4, h / 2)}};
}

void HorizontalValve::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the control, after dragging off, emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

VerticalValve::VerticalValve(QWidget *parent)
    : HorizontalValve(parent)
{
    resize(kValveSize);
}

VerticalValve::Drawing VerticalValve::drawing(int w, int h) const
{
    const QPoint c = valveCentre(w, h);
    return {QPoint(2, 2),
            {QPolygon({QPoint(1, 1), c, QPoint(w - 1, 1)}), QPolygon({c, QPoint(w - 1, h - 1), QPoint(1, h - 1)})},
            {QPoint(c.x(), 3), QPoint(c.x(), h - 4)}};
}

} // namespace aos
