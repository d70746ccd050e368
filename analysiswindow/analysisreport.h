#pragma once

#include "analysis/analysisreport.h"
#include "analysiswindow/analysissnapshot.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTextDocument;

// The analysis on paper (see analysis/analysisreport.h) with the window's charts: the grade
// histogram under the figures and facility against discrimination before the flagged questions.
namespace aos::analysisview {

struct ReportContent
{
    QString organisation;
    QString filterText; // which exams the figures cover, as the instructor chose them
    analysis::ExamSetFigures figures;
    QList<QuestionRow> questions;
    QList<analysis::StaffRow> staff;
};

// The report with its charts `chartWidth` wide in the document's units.
std::unique_ptr<QTextDocument> reportDocument(const ReportContent &content, qreal chartWidth);

// The report as PDF. Throws AppError.
QByteArray reportPdf(const ReportContent &content);

} // namespace aos::analysisview
