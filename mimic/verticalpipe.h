#pragma once

#include "mimic/pipesegment.h"

namespace aos {

// A vertical pipe segment, drawn down the control's left edge.
class VerticalPipe : public PipeSegment
{
    Q_OBJECT

public:
    explicit VerticalPipe(QWidget *parent = nullptr)
        : PipeSegment(Qt::Vertical, QSize(5, 20), parent)
    {
    }
};

} // namespace aos
