#pragma once

#include "training/textquestionwindow.h"

namespace aos {

// The training window for questions of six text options of which one to three are right
// together (dialog types "Basic_Dialog6_multy" and "Basic_Dialog6_Multy"). Any number of
// boxes may be ticked; "OТВЕТ" is right only when exactly the options of the key are
// ticked, and a wrong answer clears every tick for a fresh attempt. There is no neutral
// "Выбор..." state.
class MultipleAnswerQuestionWindow : public TextQuestionWindow
{
    Q_OBJECT

public:
    explicit MultipleAnswerQuestionWindow(QWidget *parent = nullptr);

protected:
    void tickHandling(int option) override;
    void verdict() override;
    void statusUpkeep() override;
};

} // namespace aos
