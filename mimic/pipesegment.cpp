/*
 * Paints a pipe as one 4-pixel round-capped line along the top or left edge, the control's full
 * length.
 */
#include "mimic/pipesegment.h"

#include "widgets/formkit.h"

#include <QPainter>

namespace aos {

PipeSegment::PipeSegment(Qt::Orientation orientation, QSize defaultSize, QWidget *parent)
    : MimicControl(defaultSize, parent)
    , m_orientation(orientation)
{
}

void PipeSegment::paintEvent(QPaintEvent *)
{
    // Compared after inheritance, so an inherited dialog colour also becomes black.
    const QColor colour = color() == form::dialogColour() ? QColor(Qt::black) : color();
    QPainter painter(this);
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    if (m_orientation == Qt::Vertical)
        painter.drawLine(0, 0, 0, height());
    else
        painter.drawLine(0, 0, width(), 0);
}

} // namespace aos
