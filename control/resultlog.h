#pragma once

#include <QString>
#include <QStringList>

// Reading the result log of the last exam back: the answers counted, the right ones among
// them, the overall grade and the log as the results window shows it.
namespace aos::resultlog {

struct Counts
{
    qint64 answers = 0;
    qint64 right = 0;
};

struct Report
{
    Counts counts;
    QStringList lines; // every non-blank line of the log, without its leading blanks
};

// Reads the result log. Throws AppError ("File not found") when it cannot be read.
//
// Answer blocks follow the three header lines and are counted until a block would start
// with an empty line. A block is six lines, but further correct options continue its fourth
// line on lines of their own (after a lone CR and 18 blanks); those are taken into their
// block, so that later blocks keep their places. A block cut short by the end of the file
// still counts as one answer.
Report readReport(const QString &fileName);

// 5 × right ÷ answers with two decimals and a point, rounded half up ("3.33", "5.00").
// Only meaningful when there is an answer.
QString formatGrade(const Counts &counts);

// The last line of the results: " Общая оценка " and the grade, or, for a log without an
// answer, that there is nothing to grade.
QString gradeLine(const Counts &counts);

} // namespace aos::resultlog
