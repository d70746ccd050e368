#pragma once

#include "mimic/pipesegment.h"

// A horizontal pipe segment, drawn along the control's top edge.
class line_D : public aos::PipeSegment
{
    Q_OBJECT

public:
    explicit line_D(QWidget *parent = nullptr)
        : PipeSegment(Qt::Horizontal, QSize(20, 5), parent)
    {
    }
};
