#pragma once

#include "analysis/analysisprogress.h"
#include "archive/archivelocation.h"
#include "archive/examstore.h"

#include <QList>

#include <optional>
#include <stop_token>

// The figures of a set of exams: how the grades spread, how consistently the questions
// drawn together measure, and how many passed.
namespace aos::analysis {

struct ExamSetFigures
{
    qint64 exams = 0; // with at least one answer
    double mean = 0;  // grade, on its five-point scale
    double median = 0;
    double standardDeviation = 0;
    std::optional<double> skewness; // none for fewer than 3 exams or grades all alike
    std::optional<double> kurtosis; // none for fewer than 4 exams or grades all alike
    // The internal consistency of the questions drawn together (Cronbach's alpha, KR-20 for
    // marks of 0 or 1), over the places in the exam; none when it cannot be worked out.
    std::optional<double> alpha;
    std::optional<double> errorRatio;    // sqrt(1 - alpha), 0..1
    std::optional<double> standardError; // errorRatio x standard deviation, grade points
    qint64 passed = 0;                   // at or above their category's pass mark
    double passRate = 0;                 // passed / exams, 0..1
    QList<double> grades;                // each exam's grade, ascending, for a histogram
    // The spread of the exams' right answers, which the consistency is weighed against.
    double scoreVariance = 0;
    // Whether alpha and its kin have been worked out (they may still be none): they need a
    // scan of every answer, so they come after the rest.
    bool consistencyRead = false;

    bool reliable() const { return exams >= kReliableCount; }
};

// The figures of the exams of `filter` from the exams alone: all but alpha, the error ratio and
// the standard error, quickly. A stop request ends the reading early (the figures then cover
// what was read). Throws AppError when the archive cannot be read.
ExamSetFigures examSetSpread(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                             std::stop_token stop = {}, const Progress &progress = {});

// Adds alpha, the error ratio and the standard error to figures read by examSetSpread() for
// the same filter, from one grouped scan of the answers. Throws AppError.
void addExamSetConsistency(ExamSetFigures &figures, const archive::ArchiveLocation &location,
                           const archive::ExamFilter &filter);

// Both of the above: the whole figures of the exams of `filter`. A stop request ends the reading early (the figures
// then cover what was read). Throws AppError when the archive cannot be read.
ExamSetFigures examSetStatistics(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                                 std::stop_token stop = {}, const Progress &progress = {});

} // namespace aos::analysis
