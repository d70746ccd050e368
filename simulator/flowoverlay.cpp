/*
 * Paints a PaintedFlow, held by reference, over a diagram: each stroke's painted pixels become one
 * filled rectangle, in stroke order, so later strokes cover earlier ones.
 */
#include "simulator/flowoverlay.h"

#include "simulator/paintedflow.h"

#include <QPainter>

namespace aos::sim {

FlowOverlay::FlowOverlay(const PaintedFlow &flow, QWidget *diagram)
    : QWidget(diagram)
    , m_flow(flow)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(diagram->rect());
}

void FlowOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const PaintedFlow::PaintedStroke &stroke : m_flow.strokes())
        painter.fillRect(stroke.stroke.firstPixels(stroke.painted), stroke.colour);
}

} // namespace aos::sim
