#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of eight text options (dialog type "Basic_Dialog8").
// Its first option box has a third, greyed state, which counts as ticked.
class EightOptionQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit EightOptionQuestionWindow(QWidget *parent = nullptr);
};

} // namespace aos
