#pragma once

#include "mimic/ventilleft.h"

// A valve on a vertical pipe: two triangles tip to tip, top and bottom.
class Ventil_right : public Ventilleft
{
    Q_OBJECT

public:
    explicit Ventil_right(QWidget *parent = nullptr);

    Drawing drawing(int w, int h) const override;
};
