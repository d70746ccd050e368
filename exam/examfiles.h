#pragma once

#include "bank/questionbank.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

// The small text files through which the windows of a knowledge-control exam hand the
// running exam to one another, with their layouts and the moments they are written.
namespace aos::examfiles {

using namespace Qt::StringLiterals;

inline constexpr QLatin1StringView kExamQuestionFile = "control.txt"_L1; // questions still to answer
inline constexpr QLatin1StringView kExamineeFile = "surname.txt"_L1;     // the examinee's full name
inline constexpr QLatin1StringView kResultLog = "result.txt"_L1;         // header and answer blocks

// A person of a staff list: three lines of the file.
struct Person
{
    QString name;
    QString position;
    QString service; // years of service, free text

    friend bool operator==(const Person &, const Person &) = default;
};

// The staff list file of a category key ("bou", "xvo2", ...): key + "_surname.txt".
QString staffListFile(QStringView categoryKey);

// Reads persons, three lines each, until a name line is empty or the file ends.
// Throws AppError when the file cannot be opened.
QList<Person> loadStaffList(const QString &fileName);

// Writes `rows` in order up to and including the first whose name is empty (an empty
// closing person is added when none is) and puts the result in the place of `fileName` in
// one step. Throws AppError when the list could not be saved; the old list then stands
// unchanged.
void saveStaffList(const QString &fileName, const QList<Person> &rows);

// Writes the exam question file: the number of drawn questions, then the drawn records of
// the bank, verbatim, in draw order. The bank is opened first, so a missing bank leaves the
// old exam question file untouched; the record of a registered exam is removed before the
// file is written, so that a draw nobody registers for is never continued as that exam.
// Throws AppError on failure.
void createExamQuestions(const QString &bankFile, const QList<qint64> &drawnPlaces);

// The exam question file read as a question bank: count, question texts, record by place.
QuestionBank examQuestions();

// Line 1 of the exam question file: the number of questions still to answer.
qint64 remainingCount();

// Starts the result log afresh with its header: " Дата сдачи  " and today's date, the name,
// the position. Like every file below, it is replaced in one step: a failure leaves the old
// one.
void startResultLog(const QString &name, const QString &position);

// Writes the examinee name file: one line, the name.
void writeExamineeName(const QString &name);

// One answered question, as the result log keeps it.
struct AnswerBlock
{
    QString time; // time of day of the answer
    QString question;
    QString answer;      // the chosen option's text; empty when nothing was chosen
    QStringList correct; // the correct options' texts, first one first
    QString mark;        // "Верно" or "Ошибка"
};

// The six lines of an answer block. Further correct options continue line 4 after a lone CR
// and 18 blanks, so that they stand under the first one.
QStringList answerBlockLines(const AnswerBlock &block);

QByteArray answerBlockBytes(const AnswerBlock &block);

// Appends an answer block to the result log, whole or not at all, and makes sure it reached
// the disk before the caller goes on. Throws AppError ("File not found" when the log has not
// been started).
void appendAnswerBlock(const AnswerBlock &block);

// Records an answer: appends its block to the result log and removes the record at `place`
// (1-based) from the exam question file, both or neither. A place outside the records leaves
// the question file as it is. Throws AppError, ending with notRecordedText(), when either
// step fails; the question can then be answered again without a second block.
void recordAnswer(const AnswerBlock &block, qint64 place);
QString notRecordedText();

// Removes the record at `place` (1-based) from the exam question file, lowering its count and
// keeping the other records in order, in one step. A place outside the records leaves the
// file as it is. Throws AppError when the file cannot be read or replaced.
void removeExamQuestion(qint64 place);

} // namespace aos::examfiles

// Moved in memory as bytes when a list of a million of them grows.
Q_DECLARE_TYPEINFO(aos::examfiles::AnswerBlock, Q_RELOCATABLE_TYPE);
