#pragma once

#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "analysis/staffrecords.h"
#include "archive/examstore.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the analysis window shows of the archive under one filter, gathered in parts so that
// the quick ones are on screen before the slow ones are read.
namespace aos::analysisview {

// Which exams the figures are drawn from: the archive window's filter and the category, rule
// set and bank.
using Filter = archive::ExamFilter;

// A question of the list: its figures and why it is flagged, with where the editor opens it.
struct QuestionRow
{
    analysis::QuestionFigures figures;
    QStringList flagReasons; // empty: not flagged
    QString bankPath;        // the bank file to open; empty when the bank no longer holds it
    qint64 place = 0;        // the question's record number in it, 1-based; 0 unknown

    bool flagged() const { return !flagReasons.isEmpty(); }
};

// The rows of the item analysis: a row per question drawn, one per question flagged as never
// drawn, narrowed to the filter's bank and rule set.
QList<QuestionRow> questionRows(const analysis::QuestionStatistics &statistics, const Filter &filter);

// The staff overview narrowed to the filter's name part and category.
QList<analysis::StaffRow> staffRows(QList<analysis::StaffRow> rows, const Filter &filter);

} // namespace aos::analysisview
