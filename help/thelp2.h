#pragma once

#include "help/infowindow.h"

// Help on the training category window.
class THelp2 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp2(QWidget *owner = nullptr);
};
