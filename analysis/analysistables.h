#pragma once

#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "analysis/staffrecords.h"

#include <QList>
#include <QStringList>

#include <optional>

// The analysis's figures as tables of text, a header row first, the numbers as the window
// shows them: what the command line prints and exports.
namespace aos::analysis {

// A share as a percentage with one decimal ("62.5"); a figure with two decimals ("-0.33");
// empty for none.
QString percentText(double share);
QString decimalText(std::optional<double> value);

// Marks a figure resting on fewer than kReliableCount answers or exams.
QString reliabilityText(bool reliable);

// A row per question drawn, then a row per question of the banks never drawn.
QList<QStringList> questionTable(const QuestionStatistics &statistics);
// A row per figure: its name and value.
QList<QStringList> examSetTable(const ExamSetFigures &figures);
QList<QStringList> staffTable(const QList<StaffRow> &rows);

} // namespace aos::analysis
