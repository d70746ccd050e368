/*
 * Builds the printed analysis for the window by copying its content into the shared analysis
 * report, keeping only the flagged questions with their reasons, and drawing in the grade
 * histogram and the facility-against-discrimination chart at a fixed size. The on-screen document
 * and the PDF both go through this one conversion.
 */
#include "analysiswindow/analysisreport.h"

#include "analysiswindow/analysischarts.h"

#include <QTextDocument>

namespace aos::analysisview {
namespace {

// The size each chart is rendered at before it goes into the report.
const QSize kChartSize(600, 320);

// The base's report with the window's charts drawn in.
analysis::ReportContent printedContent(const ReportContent &content)
{
    analysis::ReportContent printed;
    printed.organisation = content.organisation;
    printed.filterText = content.filterText;
    printed.figures = content.figures;
    printed.staff = content.staff;
    QList<analysis::FlaggedQuestion> flagged;
    // Only rows with a flag reason go into the printed flagged list, while the question chart
    // below is still drawn from every question.
    for (const QuestionRow &row : content.questions) {
        if (row.flagged())
            flagged.append({row.figures, row.flagReasons});
    }
    printed.flagged = flagged;
    printed.gradeChart = renderedChart(gradeHistogram(content.figures.grades), kChartSize);
    printed.questionChart = renderedChart(facilityAgainstDiscrimination(content.questions), kChartSize);
    return printed;
}

} // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportContent &content, qreal chartWidth)
{
    return analysis::reportDocument(printedContent(content), chartWidth);
}

QByteArray reportPdf(const ReportContent &content)
{
    return analysis::reportPdf(printedContent(content));
}

} // namespace aos::analysisview
