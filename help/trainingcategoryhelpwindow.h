#pragma once

#include "help/infowindow.h"

// Help on the training category window.
class TrainingCategoryHelpWindow : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit TrainingCategoryHelpWindow(QWidget *owner = nullptr);
};
