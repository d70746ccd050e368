/*
 * Paints the widget's whole rectangle as a figure filled with the given colour and outlined by a
 * one-pixel black pen; the constructor's kind picks the figure, and mouse events pass through.
 */
#include "widgets/shape.h"

#include <QPainter>

#include <algorithm>

namespace aos {

Shape::Shape(Kind kind, const QColor &fill, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_fill(fill)
{
    // Decoration only: clicks reach the controls and window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_fill);
    // The half-pixel inset keeps the 1-pixel pen's stroke inside the widget rather than half
    // clipped at its edges.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_kind) {
    case Rectangle:
        painter.drawRect(area);
        break;
    case RoundRectangle:
        painter.drawRoundedRect(area, 12, 12);
        break;
    case Ellipse:
        painter.drawEllipse(area);
        break;
    case Circle: {
        // A circle uses a square as wide as the shorter side, centred in the area: an area of
        // 99×59 gives a 59×59 circle in its middle.
        const qreal side = std::min(area.width(), area.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(area.center());
        painter.drawEllipse(square);
        break;
    }
    }
}

} // namespace aos
