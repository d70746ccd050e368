#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QUuid>

#include <optional>

// The exam registered in this working directory, from its registration until the archive
// holds the whole of it: its identity, which names it in the archive (so that a seat with
// two working directories never takes one folder's exam for the other's), and whom it
// examines. Only a registered exam can be continued after a crash: a draw nobody registered
// for leaves no record, and every draw removes the record of the exam before it.
namespace aos::examfiles {

using namespace Qt::StringLiterals;

inline constexpr QLatin1StringView kRegisteredExamFile = "aos-exam-registration.json"_L1;

struct RegisteredExam
{
    QUuid exam;
    QString examinee;
    QString staffCategory; // the category key: "bou", "xvo2", ...
    QString ruleSet;       // the rule set's name
    QDateTime registeredAt;
};

// Writes the record in one step. Throws AppError.
void writeRegisteredExam(const RegisteredExam &exam);

// The record, or nothing when there is none or it cannot be read.
std::optional<RegisteredExam> readRegisteredExam();

// Removes the record: the exam is wholly archived, or given up for a new draw. Throws
// AppError when the file stays.
void clearRegisteredExam();

} // namespace aos::examfiles
