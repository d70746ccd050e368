#pragma once

#include "analysis/questionstatistics.h"

#include <QList>

namespace aos::analysis::detail {

struct BankQuestion
{
    QuestionKey key;
    qint64 place = 0; // the record's number in the bank, 1-based
};

// The questions of the bank file `bankFile` (a name in the working directory) an exam can
// ask: those of a dialog type the exam windows show, with the options they show. None when
// the file is not there. Throws AppError when it is there but cannot be read.
QList<BankQuestion> bankQuestions(const QString &bankFile);

} // namespace aos::analysis::detail
