#pragma once

#include "mimic/mimiccontrol.h"

namespace aos {

// A pipe segment: a 4-pixel line centred on the control's left edge (vertical pipe) or top
// edge (horizontal pipe), so half of it shows. On a window of the system's dialog colour
// a line that follows it is drawn black, so it stays visible.
class PipeSegment : public MimicControl
{
    Q_OBJECT

protected:
    PipeSegment(Qt::Orientation orientation, QSize defaultSize, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};

} // namespace aos
