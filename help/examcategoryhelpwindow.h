#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on the staff category choice of the knowledge control.
class ExamCategoryHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit ExamCategoryHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
