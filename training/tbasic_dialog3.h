#pragma once

#include "training/textquestionwindow.h"

// The training window for questions of three text options ("Basic_Dialog3").
class TBasic_Dialog3 : public aos::TextQuestionWindow
{
    Q_OBJECT

public:
    explicit TBasic_Dialog3(QWidget *parent = nullptr);
};
