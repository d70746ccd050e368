#pragma once

#include "training/textquestionwindow.h"

// The training window for questions of four text options ("Basic_Dialog4").
class TBasic_Dialog4 : public aos::TextQuestionWindow
{
    Q_OBJECT

public:
    explicit TBasic_Dialog4(QWidget *parent = nullptr);
};
