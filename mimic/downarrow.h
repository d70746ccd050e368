#pragma once

#include "mimic/outlinedsymbol.h"

namespace aos {

// A flow arrow pointing down. Its background seed lies below a control of the usual size,
// so there the parent shows around the arrow.
class DownArrow : public OutlinedSymbol
{
    Q_OBJECT

public:
    explicit DownArrow(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};

} // namespace aos
