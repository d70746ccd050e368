#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// An exam that a crash or a power cut broke off: its questions still stand in the exam
// question file and its answers in the result log, which the next registration would start
// afresh. The instructor may continue it instead.
namespace aos::examfiles {

struct InterruptedExam
{
    QUuid exam;           // as registered (see registeredexam.h)
    QString ruleSet;      // its rule set's name, as registered
    QString name;         // of the examinee file, the same as the log's header
    QString date;         // the day the log was begun, as its header gives it
    QString lastAnswerAt; // time of day of the log's last whole answer; empty before one
    qint64 answered = 0;  // whole answer blocks in the log
    qint64 remaining = 0; // questions still to ask
    // A question still in the exam question file whose answer is the log's last block: the
    // run ended between logging the answer and removing the question. 0 when there is none.
    qint64 loggedPlace = 0;
    // The log's size up to its last whole block, and its size now; a block cut short by the
    // end is not an answer.
    qint64 wholeLogSize = 0;
    qint64 logSize = 0;
};

// The interrupted exam of the working directory, when an exam stands registered, the exam
// question file still holds questions to ask, and the result log's header and the examinee
// file both name the registered examinee. Files that cannot be read mean there is none.
std::optional<InterruptedExam> findInterruptedExam();

// Makes the files ready to go on: cuts a block cut short off the log and removes the
// question already answered. Throws AppError when a file cannot be written.
void prepareToContinue(const InterruptedExam &exam);

// The instructor's question: continue the exam, or start a new one.
QString continueQuestion(const InterruptedExam &exam);

} // namespace aos::examfiles
