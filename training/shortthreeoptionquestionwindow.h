#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of three short text options
// (dialog type "Basic_Dialog3_short").
class ShortThreeOptionQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit ShortThreeOptionQuestionWindow(QWidget *parent = nullptr);
};

} // namespace aos
