#pragma once

#include "mimic/outlinedsymbol.h"

namespace aos {

// A valve on a horizontal pipe: two triangles tip to tip, left and right, meeting one pixel
// right of the middle for even widths. It tells when it is clicked.
class HorizontalValve : public OutlinedSymbol
{
    Q_OBJECT

public:
    explicit HorizontalValve(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace aos
