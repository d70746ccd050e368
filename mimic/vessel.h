#pragma once

#include "mimic/outlinedsymbol.h"

namespace aos {

// A vessel: an outlined rectangle filled with the colour, without a silver margin. The fill
// starts at (8, 19), so a vessel less than 11 wide or 22 high is filled outside its outline
// or not at all.
class Vessel : public OutlinedSymbol
{
    Q_OBJECT

public:
    explicit Vessel(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};

} // namespace aos
