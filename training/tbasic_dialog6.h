#pragma once

#include "training/textquestionwindow.h"

// The training window for questions of six text options ("Basic_Dialog6", "Basic_Dialog").
class TBasic_Dialog6 : public aos::TextQuestionWindow
{
    Q_OBJECT

public:
    explicit TBasic_Dialog6(QWidget *parent = nullptr);
};
