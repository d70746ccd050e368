/*
 * Shared mimic control behaviour: a starting size, a repaint only when bevel sides or colour
 * really change, and mouse presses and moves passed on as signals.
 */
#include "mimic/mimiccontrol.h"

#include <QMouseEvent>

namespace aos {

MimicControl::MimicControl(QSize defaultSize, QWidget *parent)
    : QWidget(parent)
{
    resize(defaultSize);
}

void MimicControl::setBevelSides(Sides sides)
{
    if (sides == m_bevelSides)
        return;
    m_bevelSides = sides;
    update();
}

QColor MimicControl::color() const
{
    if (m_colour)
        return *m_colour;
    const QWidget *host = parentWidget();
    // With no parent the control's own window colour is used.
    return host ? host->palette().color(host->backgroundRole()) : palette().color(QPalette::Window);
}

void MimicControl::setColor(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
}

void MimicControl::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT mouseDown(event);
}

void MimicControl::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouseMove(event);
}

} // namespace aos
