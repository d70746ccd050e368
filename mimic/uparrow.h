#pragma once

#include "mimic/outlinedsymbol.h"

namespace aos {

// A flow arrow pointing up.
class UpArrow : public OutlinedSymbol
{
    Q_OBJECT

public:
    explicit UpArrow(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};

} // namespace aos
