#pragma once

#include "control/examwindow.h"

// The exam question windows, one per dialog type that can be examined. They differ only in
// their options, size and captions; the behaviour is ExamWindow's.

class TControl_Dialog : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TControl_Dialog(QWidget *parent = nullptr);
};

class TControl_Dialog4 : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TControl_Dialog4(QWidget *parent = nullptr);
};

class TControl_Dialog3 : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TControl_Dialog3(QWidget *parent = nullptr);
};

class TControl_Dialog3_short : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TControl_Dialog3_short(QWidget *parent = nullptr);
};

class TControl_dialog8 : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TControl_dialog8(QWidget *parent = nullptr);
};

class TPicture_Dialog3_control : public aos::ExamWindow
{
    Q_OBJECT
public:
    explicit TPicture_Dialog3_control(QWidget *parent = nullptr);
};
