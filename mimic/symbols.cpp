// The outlines and seeds of the outlined mimic symbols, at width w and height h.
#include "mimic/arrow_dn.h"
#include "mimic/arrow_up.h"
#include "mimic/rect_fill.h"
#include "mimic/ventil_right.h"
#include "mimic/ventilleft.h"

#include <QMouseEvent>

namespace {

constexpr QSize arrowSize(12, 12);
constexpr QSize valveSize(12, 12);

// The meeting point of the valve triangles.
QPoint valveCentre(int w, int h)
{
    return {(w + 2) / 2, h / 2};
}

} // namespace

arrow_Up::arrow_Up(QWidget *parent)
    : OutlinedSymbol(arrowSize, parent)
{
}

arrow_Up::Drawing arrow_Up::drawing(int w, int h) const
{
    return {QPoint(2, 2),
            {QPolygon({QPoint(w / 2, 1), QPoint(2, h - 2), QPoint(w - 2, h - 2)})},
            {QPoint(w / 2 - 1, h - 4)}};
}

Arrow_DN::Arrow_DN(QWidget *parent)
    : OutlinedSymbol(arrowSize, parent)
{
}

Arrow_DN::Drawing Arrow_DN::drawing(int w, int h) const
{
    return {QPoint(8, 19),
            {QPolygon({QPoint(w - 2, 2), QPoint(0, 2), QPoint((w - 2) / 2, h - 2)})},
            {QPoint(w / 2 - 1, h / 2)}};
}

Rect_fill::Rect_fill(QWidget *parent)
    : OutlinedSymbol(QSize(35, 35), parent)
{
}

Rect_fill::Drawing Rect_fill::drawing(int w, int h) const
{
    return {std::nullopt,
            {QPolygon({QPoint(2, 2), QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2)})},
            {QPoint(8, 19)}};
}

Ventilleft::Ventilleft(QWidget *parent)
    : OutlinedSymbol(valveSize, parent)
{
}

Ventilleft::Drawing Ventilleft::drawing(int w, int h) const
{
    const QPoint c = valveCentre(w, h);
    return {QPoint(2, 2),
            {QPolygon({QPoint(1, 1), c, QPoint(1, h - 1)}), QPolygon({c, QPoint(w - 1, 1), QPoint(w - 1, h - 1)})},
            {QPoint(3, h / 2), QPoint(w - 4, h / 2)}};
}

void Ventilleft::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

Ventil_right::Ventil_right(QWidget *parent)
    : Ventilleft(parent)
{
    resize(valveSize);
}

Ventil_right::Drawing Ventil_right::drawing(int w, int h) const
{
    const QPoint c = valveCentre(w, h);
    return {QPoint(2, 2),
            {QPolygon({QPoint(1, 1), c, QPoint(w - 1, 1)}), QPolygon({c, QPoint(w - 1, h - 1), QPoint(1, h - 1)})},
            {QPoint(c.x(), 3), QPoint(c.x(), h - 4)}};
}
