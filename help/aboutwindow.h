#pragma once

#include "help/infowindow.h"

// The about window.
class AboutWindow : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *owner = nullptr);
};
