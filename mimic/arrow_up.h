#pragma once

#include "mimic/outlinedsymbol.h"

// A flow arrow pointing up.
class arrow_Up : public aos::OutlinedSymbol
{
    Q_OBJECT

public:
    explicit arrow_Up(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};
