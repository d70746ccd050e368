#pragma once

#include "archive/examstore.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace aos {

// The part of the filter row the archive and the analysis windows share: a part of the
// examinee's name, and the first and the last day of the start, each day's edit enabled by its
// check box. The controls are the window's children; each window lays them out in its row.
struct NameAndDaysFilter
{
    QLabel *nameCaption = nullptr; // "Ф.И.О.:", the name's edit its buddy
    QLineEdit *nameEdit = nullptr;
    QCheckBox *fromCheck = nullptr; // the range of days has a first day
    QDateEdit *fromDateEdit = nullptr;
    QCheckBox *toCheck = nullptr; // and a last
    QDateEdit *toDateEdit = nullptr;

    // The name and the days checked; the rest of the filter empty.
    archive::ExamFilter filter() const;
    // Puts them in `row`: the name's caption and edit, stretched by `nameStretch`, `gap`, then
    // a caption "Дата сдачи:", which it returns, and each day's box and edit.
    QLabel *addTo(QHBoxLayout *row, int nameStretch, int gap) const;
};

// The controls made on `window`, the first day's edit showing `firstDay` and the last day's
// today; the Find key takes the focus to the name.
NameAndDaysFilter nameAndDaysFilter(QWidget *window, QDate firstDay);

} // namespace aos
