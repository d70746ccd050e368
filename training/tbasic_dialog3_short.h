#pragma once

#include "training/textquestionwindow.h"

// The training window for questions of three short text options ("Basic_Dialog3_short").
class TBasic_Dialog3_short : public aos::TextQuestionWindow
{
    Q_OBJECT

public:
    explicit TBasic_Dialog3_short(QWidget *parent = nullptr);
};
