#pragma once

#include "analysis/analysisprogress.h"
#include "archive/archivelocation.h"
#include "archive/examstore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

// The classical item analysis of the archived exams, over random draws: for every question
// the exams that drew it, how many answered it right, how well it tells the stronger
// examinees from the weaker, and how often each option was chosen.
namespace aos::analysis {

// A question as it stays the same across exams: its bank and its content. Edited or moved
// elsewhere in the bank, it is still the same question.
struct QuestionKey
{
    QString bankFile;    // the bank's file name in the working directory: "ptb.txt", "bou.txt", ...
    QString text;        // the question text as asked
    QStringList options; // the options as shown, option 1 first

    friend bool operator==(const QuestionKey &, const QuestionKey &) = default;
};
size_t qHash(const QuestionKey &key, size_t seed = 0);

// The bank file the exams of a rule set and staff category drew from; empty when the rule
// set is not known (an exam imported from an old log).
QString bankFileOf(const QString &ruleSet, const QString &staffCategory);

struct OptionFigures
{
    QString text;
    bool key = false;  // an option that counts as right
    qint64 chosen = 0; // answers that chose it
};

struct QuestionFigures
{
    QuestionKey question;
    QString ruleSet;
    qint64 drawn = 0;             // answers to it in the exams of the filter
    qint64 right = 0;             // of them right
    qint64 noAnswer = 0;          // of them with no option chosen
    double facility = 0;          // right / drawn, 0..1
    double standardDeviation = 0; // of the question's mark (0 or 1) over its answers
    // The correlation of the question's mark with the rest of the exam's score (the exam's
    // right answers without this one), -1..1; none when either does not vary.
    std::optional<double> discrimination;
    // The covariance of mark and rest against the largest the same marks and rests could
    // give, -1..1; none when that largest is 0.
    std::optional<double> efficiency;
    QList<OptionFigures> options; // in the order of question.options

    bool reliable() const { return drawn >= kReliableCount; }
};

// Why a question needs the instructor's look.
enum class FlagKind {
    TooHard,                // facility under 10 %
    TooEasy,                // facility over 95 %
    NegativeDiscrimination, // discrimination below 0
    LowDiscrimination,      // discrimination under 0.15
    DistractorAboveKey,     // a wrong option chosen more often than the key
    NeverDrawn,             // in a bank of the working directory, but no exam drew it
};

struct QuestionFlag
{
    FlagKind kind = FlagKind::TooHard;
    QString reason; // the reason as the instructor reads it, with the figure
    QuestionKey question;
    // Where the bank editor opens it: the bank file's path and the question's record number
    // in it (1-based); 0 when the bank in the working directory no longer holds it.
    QString bankPath;
    qint64 place = 0;
    bool reliable = true; // the figure behind it rests on enough answers
};

struct QuestionStatistics
{
    QList<QuestionFigures> questions; // by bank, then text
    QList<QuestionFlag> flags;        // by bank, then place
    qint64 exams = 0;                 // exams of the filter
    bool stopped = false;             // asked to stop before all was read: the figures are partial
};

// The figures of every question drawn in the exams of `filter`, and the flags, the questions
// of the working directory's banks that none drew among them. Reads the archive on a
// connection of its own. A stop request ends the reading early, the result marked stopped.
// Throws AppError when the archive cannot be read.
QuestionStatistics questionStatistics(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                                      std::stop_token stop = {}, const Progress &progress = {});

// The flags of figures already computed (no banks read: no NeverDrawn flags, no places).
QList<QuestionFlag> flagsOf(const QuestionFigures &figures);

} // namespace aos::analysis
