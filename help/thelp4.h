#pragma once

#include "help/infowindow.h"

// Help on the buttons of the examinee data window.
class THelp4 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp4(QWidget *owner = nullptr);
};
