#pragma once

#include "analysis/questionstatistics.h"

#include <QImage>
#include <QList>

// The report's charts drawn with plain QPainter, for the command line, which has no chart
// widgets: the same bins, ranges and titles as the window's charts, in a simpler hand.
namespace aos::analysis {

// The histogram's bins: counts of grades in [1, 1.5), [1.5, 2), ... [4.5, 5].
QList<int> gradeBins(const QList<double> &grades);

// "Распределение оценок": a bar per bin.
QImage gradeHistogramImage(const QList<double> &grades);

// "Лёгкость и различение вопросов": a dot per question drawn, the flagged ones as red squares.
QImage questionScatterImage(const QuestionStatistics &statistics);

} // namespace aos::analysis
