#pragma once

#include "help/infowindow.h"

// Help on the three modes of the main menu.
class THelp1 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp1(QWidget *owner = nullptr);
};
