#pragma once

#include "help/infowindow.h"

// Help on the staff category choice of the knowledge control.
class THelp3 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp3(QWidget *owner = nullptr);
};
