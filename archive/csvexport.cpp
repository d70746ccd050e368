/*
 * Builds semicolon-separated tables for spreadsheets. addRow joins each row's cells through
 * field(): neutralised() first puts an apostrophe before a cell that starts like a formula, then
 * field() quotes any cell holding a separator, quote or line break. examsCsv reads the store in
 * pages of kPageSize exams until it gets an empty page, and the list overload and csvTable write
 * the rows they are given.
 */
#include "archive/csvexport.h"

#include "archive/examstore.h"

#include <QStringList>

namespace aos::archive {
namespace {

constexpr int kPageSize = 500;

// A cell a spreadsheet would take for a formula (=HYPERLINK(...), +..., -2+3, @SUM(...), or
// one behind a tab or carriage return) is written as text, after an apostrophe.
QString neutralised(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // For example "=1+2" becomes "'=1+2", while an empty cell stays empty and is left unchanged.
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
}

QString field(const QString &value)
{
    const QString text = neutralised(value);
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    // Inner quotes are doubled inside the wrapping quotes: a;"b becomes "a;""b". Quoting happens
    // after neutralising, so the apostrophe ends up inside the quotes.
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString timeField(const QDateTime &time)
{
    // An invalid time gives an empty cell, and a valid one is shown in local time.
    return time.isValid() ? time.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss") : QString();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

void addRow(QString &csv, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        csv += (i > 0 ? u";" : u"") + field(fields[i]);
    csv += u"\r\n";
}

QString headerRow()
{
    // The byte-order mark goes only before the header row, never before a later page.
    QString csv(1, QChar::ByteOrderMark);
    addRow(csv,
           {QStringLiteral("№"), QStringLiteral("Место"), QStringLiteral("Ф.И.О."), QStringLiteral("Должность"),
            QStringLiteral("Категория"), QStringLiteral("Правила"), QStringLiteral("Дата сдачи"),
            QStringLiteral("Начало"), QStringLiteral("Окончание"), QStringLiteral("Завершён"), QStringLiteral("Импорт"),
            QStringLiteral("Ответов"), QStringLiteral("Верных"), QStringLiteral("Оценка")});
    return csv;
}

void addExams(QString &csv, const QList<ExamSummary> &exams)
{
    for (const ExamSummary &exam : exams) {
        const ExamHeader &header = exam.header;
        addRow(csv, {QString::number(exam.id), header.host, header.examinee, header.position, header.staffCategory,
                     header.ruleSet, header.logDate, timeField(header.startedAt), timeField(exam.endedAt),
                     yesNo(exam.finished), yesNo(exam.imported), QString::number(exam.counts.answers),
                     QString::number(exam.counts.right), exam.grade});
    }
}

} // namespace

QString examsCsv(const ExamStore &store, const ExamFilter &filter)
{
    QString csv = headerRow();
    QList<ExamSummary> page = store.listExams(filter, kPageSize);
    while (!page.isEmpty()) {
        addExams(csv, page);
        // The next page is asked for with a pointer to the last exam of this page. The loop ends
        // only on an empty page, so a full last page costs one more query.
        page = store.listExams(filter, kPageSize, &page.constLast());
    }
    return csv;
}

QString examsCsv(const QList<ExamSummary> &exams)
{
    QString csv = headerRow();
    addExams(csv, exams);
    return csv;
}

// No header is added here; the first row given is written first.
QString csvTable(const QList<QStringList> &rows)
{
    QString csv(1, QChar::ByteOrderMark);
    for (const QStringList &row : rows)
        addRow(csv, row);
    return csv;
}

} // namespace aos::archive
