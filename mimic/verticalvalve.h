#pragma once

#include "mimic/horizontalvalve.h"

namespace aos {

// A valve on a vertical pipe: two triangles tip to tip, top and bottom.
class VerticalValve : public HorizontalValve
{
    Q_OBJECT

public:
    explicit VerticalValve(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};

} // namespace aos
