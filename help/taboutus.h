/*
 * Declares an InfoWindow subclass for the about window, outside the aos namespace.
 */
#pragma once

#include "help/infowindow.h"

// The about window.
class TAboutUs : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit TAboutUs(QWidget *owner = nullptr);
};
