#pragma once

#include "mimic/pipesegment.h"

namespace aos {

// A horizontal pipe segment, drawn along the control's top edge.
class HorizontalPipe : public PipeSegment
{
    Q_OBJECT

public:
    explicit HorizontalPipe(QWidget *parent = nullptr)
        : PipeSegment(Qt::Horizontal, QSize(20, 5), parent)
    {
    }
};

} // namespace aos
