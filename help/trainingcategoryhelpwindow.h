#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on the training category window.
class TrainingCategoryHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit TrainingCategoryHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
