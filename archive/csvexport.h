#pragma once

#include <QList>
#include <QString>

namespace aos::archive {

class ExamStore;
struct ExamFilter;
struct ExamSummary;

// The exams of `filter`, newest first, as a table for a spreadsheet: a header row, then an
// exam a row; a byte-order mark first so that the text is taken as UTF-8, ";" between the
// fields as spreadsheets under Russian regional settings expect, CR LF after each row.
// Throws AppError when the archive cannot be read.
QString examsCsv(const ExamStore &store, const ExamFilter &filter);
// The same table of the exams given, in their order: a selection of a list.
QString examsCsv(const QList<ExamSummary> &exams);

// Any table in the same form: the byte-order mark, then the rows, the header first; a cell
// a spreadsheet would take for a formula is written as text.
QString csvTable(const QList<QStringList> &rows);

} // namespace aos::archive
