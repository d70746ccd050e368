#pragma once

#include "bank/dialogtype.h"
#include "exam/examfiles.h"
#include "exam/resultlog.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

// What the exam archive keeps of an exam: who was examined on what, where and when, and
// every answer as the result log holds it together with the options the examinee saw.
namespace aos::archive {

struct ExamHeader
{
    QString examinee;
    QString position;
    QString staffCategory; // the category key: "bou", "xvo2", ...
    QString ruleSet;       // the rule set's name, the exam windows' title
    QString host;          // the seat; the exams of one seat form one hash chain
    QDateTime startedAt;
    QString logDate; // the date as the result log's header shows it

    friend bool operator==(const ExamHeader &, const ExamHeader &) = default;
};

struct ArchivedAnswer
{
    examfiles::AnswerBlock logged;
    QStringList options; // option texts, or picture or formula file names, option 1 first
    SlotContent optionContent = SlotContent::OptionText;
    QDateTime answeredAt; // when the archive was given it
};

// An exam as the archive lists it.
struct ExamSummary
{
    qint64 id = 0;
    QUuid uid;
    ExamHeader header;
    QDateTime endedAt;     // the end, or for an unfinished exam its last answer
    bool finished = false; // false: abandoned, broken off, or still under way
    bool imported = false; // brought in from an old result log: its content is not vouched for
    resultlog::Counts counts;
    QString grade; // as the results window shows it; empty when nothing was answered
};

// An exam read whole.
struct ExamRecord
{
    ExamSummary summary;
    QList<ArchivedAnswer> answers; // in the order they were given
};

// The first line of a result log: this, then the date.
inline constexpr QStringView kLogDatePrefix = u" Дата сдачи  ";

// The result log these answers make, byte for byte as the exam wrote it.
QByteArray resultLogBytes(const ExamHeader &header, const QList<ArchivedAnswer> &answers);

// The counts and grade of the answers by the results window's own grading of that log.
resultlog::Counts countAnswers(const ExamHeader &header, const QList<ArchivedAnswer> &answers);
QString gradeOf(const resultlog::Counts &counts);

// The stable names of the kinds of option content, as the archive stores them.
QString contentName(SlotContent content);
SlotContent contentFromName(QStringView name); // an unknown name reads as option text

} // namespace aos::archive

// Moved in memory as bytes when a list of a million of them grows.
Q_DECLARE_TYPEINFO(aos::archive::ArchivedAnswer, Q_RELOCATABLE_TYPE);
