#pragma once

#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "analysis/staffrecords.h"
#include "archive/examstore.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTextDocument;

// The analysis on paper: one A4 document with the set's figures, the flagged questions and
// the staff overview, each part after the first from a new page, printed as the protocols
// are. The window adds its charts as pictures; the command line prints the text alone.
namespace aos::analysis {

// The set's figures as caption and value, in the order the window and the report list them.
struct FigureLine
{
    QString caption;
    QString value;
};
QList<FigureLine> figureLines(const ExamSetFigures &figures);

// "0,73": a figure as the window and the report show it.
QString figureText(double value, int decimals = 2);
QString figureText(const std::optional<double> &value, int decimals = 2); // "—" for none

struct FlaggedQuestion
{
    QuestionFigures figures; // only the question's key when no exam drew it
    QStringList reasons;
};

// A part left empty (nullopt) is not printed at all.
struct ReportContent
{
    QString organisation;
    QString filterText; // which exams the figures cover, as the instructor chose them
    std::optional<ExamSetFigures> figures;
    std::optional<QList<FlaggedQuestion>> flagged;
    std::optional<QList<StaffRow>> staff;
    QImage gradeChart;    // under the figures; none when null
    QImage questionChart; // facility against discrimination, before the flagged list
};

// The filter in words for the report's heading: "все в архиве" when it holds nothing.
QString filterDescription(const archive::ExamFilter &filter);

// The flagged questions of the statistics: the drawn ones in their order, then those never drawn.
QList<FlaggedQuestion> flaggedQuestions(const QuestionStatistics &statistics);

// The report with its charts `chartWidth` wide in the document's units.
std::unique_ptr<QTextDocument> reportDocument(const ReportContent &content, qreal chartWidth);

// The report as PDF. Throws AppError.
QByteArray reportPdf(const ReportContent &content);

} // namespace aos::analysis
