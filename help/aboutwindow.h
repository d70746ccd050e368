#pragma once

#include "help/infowindow.h"

namespace aos {

// The about window.
class AboutWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *owner = nullptr);
};

} // namespace aos
