/*
 * Builds a filter's WHERE clause and its bound values in placeholder order. The name matches as a
 * case-folded substring with LIKE wildcards escaped, and the day bounds become a half-open range
 * of epoch milliseconds.
 */
#include "archive/examfilter_p.h"

namespace aos::archive::detail {
namespace {

QString likePattern(const QString &part)
{
    QString escaped = part.toCaseFolded();
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

qint64 startOfDay(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

} // namespace

Condition conditionOf(const ExamFilter &filter, const QString &nameColumn)
{
    Condition condition;
    if (!filter.name.isEmpty())
        condition.add(nameColumn + QStringLiteral(" LIKE ? ESCAPE '\\'"), likePattern(filter.name));
    if (filter.from.isValid())
        condition.add(QStringLiteral("started_at >= ?"), startOfDay(filter.from));
    if (filter.to.isValid())
        condition.add(QStringLiteral("started_at < ?"), startOfDay(filter.to.addDays(1)));
    if (!filter.host.isEmpty())
        condition.add(QStringLiteral("host = ?"), filter.host);
    return condition;
}

} // namespace aos::archive::detail
