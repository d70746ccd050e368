#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of four text options (dialog type "Basic_Dialog4").
class FourOptionQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit FourOptionQuestionWindow(QWidget *parent = nullptr);
};

} // namespace aos
