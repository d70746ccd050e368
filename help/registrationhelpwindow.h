#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on the examinee registration window.
class RegistrationHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit RegistrationHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
