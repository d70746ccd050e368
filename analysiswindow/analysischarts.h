#pragma once

#include "analysis/reportcharts.h"
#include "analysiswindow/analysissnapshot.h"

#include <QDate>

#include <QImage>
#include <QSize>

class QChart;
class QChartView;
class QWidget;

// The analysis window's charts, made afresh from a snapshot's values, for the window and for
// the printed report alike.
namespace aos::analysisview {

// How many exams got each grade, in half-point steps from 1 to 5.
QChart *gradeHistogram(const QList<double> &grades);
// Each question a dot by facility (across) and discrimination (up); the flagged ones red squares.
QChart *facilityAgainstDiscrimination(const QList<QuestionRow> &questions);
// An employee's grades by the day of the exam.
QChart *gradesOverTime(const QList<std::pair<QDate, double>> &history);

// A view of `chart` (taken over) with anti-aliasing, named for tests.
QChartView *chartView(QChart *chart, const QString &objectName, QWidget *parent);

// The chart (taken over and deleted) drawn into an image of `size` logical pixels at `scale`.
QImage renderedChart(QChart *chart, QSize size, qreal scale = 2);

// The histogram's bins, shared with the command line's report.
using analysis::gradeBins;

} // namespace aos::analysisview
