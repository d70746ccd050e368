#pragma once

#include "archive/examstore.h"

#include <QString>
#include <QVariantList>

namespace aos::archive::detail {

// The WHERE clause of a filter and the values it binds, in order.
struct Condition
{
    QString sql;
    QVariantList values;

    void add(const QString &term, const QVariant &value)
    {
        sql += (sql.isEmpty() ? u" WHERE " : u" AND ") + term;
        values << value;
    }
};

// The filter on a table with the columns started_at and host, whose case-folded names are in
// `nameColumn`: the exams, the attempts at exercises.
Condition conditionOf(const ExamFilter &filter, const QString &nameColumn);

} // namespace aos::archive::detail
