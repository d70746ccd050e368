#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Reading the result log of the last exam back: the answers counted, the right ones among
// them, the overall grade and the log as the results window shows it.
namespace aos::resultlog {

struct Counts
{
    qint64 answers = 0;
    qint64 right = 0;
};

// The log as read: its counts, and its lines as the results window shows them, kept as
// bytes and decoded only when shown, so that a long log opens at once.
class Report
{
public:
    Counts counts;

    // Every non-blank line of the log, without its leading blanks.
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    QString line(qsizetype index) const;
    // The length of the longest line, in bytes: one byte a character in the log's code page.
    qsizetype widestLine() const { return m_widestLine; }
    QStringList lines() const;

private:
    friend Report readReport(const QString &fileName);
    QByteArray m_content;
    std::vector<qsizetype> m_lineStarts; // in m_content
    qsizetype m_widestLine = 0;
};

// Reads the result log. Throws AppError ("File not found") when it cannot be read.
//
// Answer blocks follow the three header lines and are counted until a block would start
// with an empty line. A block is six lines, but further correct options continue its fourth
// line on lines of their own (after a lone CR and 18 blanks); those are taken into their
// block, so that later blocks keep their places. A block cut short by the end of the file
// still counts as one answer.
Report readReport(const QString &fileName);

// Counts the answers of a whole log held in memory (header included) exactly as
// readReport() counts a file, so that a log kept elsewhere is graded alike.
Counts countAnswers(QByteArray log);

// 5 × right ÷ answers in hundredths, rounded half up (333 for 3.33). Only meaningful when
// there is an answer.
qint64 gradeHundredths(const Counts &counts);

// 5 × right ÷ answers with two decimals and a point, rounded half up ("3.33", "5.00").
// Only meaningful when there is an answer.
QString formatGrade(const Counts &counts);

// The last line of the results: " Общая оценка " and the grade, or, for a log without an
// answer, that there is nothing to grade.
QString gradeLine(const Counts &counts);

} // namespace aos::resultlog
