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

    bool reliable() const { return exams >= kReliableCount; }
};

// The figures of the exams of `filter`. A stop request ends the reading early (the figures
// then cover what was read). Throws AppError when the archive cannot be read.
ExamSetFigures examSetStatistics(const archive::ArchiveLocation &location, const archive::ExamFilter &filter,
                                 std::stop_token stop = {}, const Progress &progress = {});

} // namespace aos::analysis
