#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on the three modes of the main menu.
class MainMenuHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit MainMenuHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
