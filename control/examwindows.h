#pragma once

#include "control/examwindow.h"

namespace aos {

// The exam question windows, one per dialog type that can be examined. They differ only in
// their options, size and captions; the behaviour is ExamWindow's.

class SixOptionExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit SixOptionExamWindow(QWidget *parent = nullptr);
};

class FourOptionExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit FourOptionExamWindow(QWidget *parent = nullptr);
};

class ThreeOptionExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit ThreeOptionExamWindow(QWidget *parent = nullptr);
};

class ShortThreeOptionExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit ShortThreeOptionExamWindow(QWidget *parent = nullptr);
};

class EightOptionExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit EightOptionExamWindow(QWidget *parent = nullptr);
};

class PictureExamWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit PictureExamWindow(QWidget *parent = nullptr);
};

} // namespace aos
