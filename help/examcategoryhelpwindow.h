#pragma once

#include "help/infowindow.h"

// Help on the staff category choice of the knowledge control.
class ExamCategoryHelpWindow : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit ExamCategoryHelpWindow(QWidget *owner = nullptr);
};
