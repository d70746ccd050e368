#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on the buttons of the examinee data window.
class ExamineeHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit ExamineeHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
