#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of six text options (dialog types
// "Basic_Dialog6" and "Basic_Dialog").
class SixOptionQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit SixOptionQuestionWindow(QWidget *parent = nullptr);
};

} // namespace aos
