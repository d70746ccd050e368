#pragma once

#include <QString>
#include <QVariantList>

namespace aos::archive {

struct ExamFilter;

// The WHERE clause of a filter over the exams table, and the values it binds in order, so
// that every reader of the archive (the lists, the export, the analysis) picks the same
// exams. `sql` is empty or begins with " WHERE "; it names the exams table's columns
// unqualified.
struct FilterSql
{
    QString sql;
    QVariantList values;

    void add(const QString &term, const QVariant &value);
};

FilterSql filterSql(const ExamFilter &filter);
// The part of the filter any list of the archive answers, its name, days and seat, over a
// table with the columns started_at and host and case-folded names in `nameColumn`: the
// attempts at exercises, which have no category or rule set.
FilterSql nameDaysSeatSql(const ExamFilter &filter, const QString &nameColumn);

} // namespace aos::archive
