#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of three text options (dialog type "Basic_Dialog3").
class ThreeOptionQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit ThreeOptionQuestionWindow(QWidget *parent = nullptr);
};

} // namespace aos
