/*
 * Turns an ExamFilter into a WHERE clause over the exams table and the values it binds, in the
 * order of their placeholders, each term joined by AND. nameDaysSeatSql makes the terms any table
 * with names, start times and seats can answer. filterSql adds the category, rule set and bank on
 * top of them.
 */
#include "archive/examfiltersql.h"

#include "archive/examstore.h"
#include "exam/staffcategory.h"

namespace aos::archive {
namespace {

QString likePattern(const QString &part)
{
    QString escaped = part.toCaseFolded();
    // The backslash is escaped first, so the escapes added for % and _ are not doubled again:
    // "50%_a" becomes "%50\%\_a%".
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

qint64 startOfDay(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// A bank names the rule set drawn from it, and for the operating rules the category too.
void addBank(FilterSql &condition, const QString &bankFile)
{
    const RuleSet safety = safetyRules();
    // Compared without regard to case. The safety bank adds only its rule set, with no category.
    if (bankFile.compare(safety.bankFile, Qt::CaseInsensitive) == 0) {
        condition.add(QStringLiteral("rule_set = ?"), safety.name);
        return;
    }
    // Any other bank is read as a category's operating rules: "BOU.txt" adds rule_set = the
    // operating rules' name and staff_category = "bou".
    const QString key = bankFile.endsWith(u".txt", Qt::CaseInsensitive) ? bankFile.chopped(4) : bankFile;
    condition.add(QStringLiteral("rule_set = ?"), operatingRules(QLatin1StringView()).name);
    condition.add(QStringLiteral("staff_category = ?"), key.toLower());
}

} // namespace

void FilterSql::add(const QString &term, const QVariant &value)
{
    sql += (sql.isEmpty() ? u" WHERE " : u" AND ") + term;
    values << value;
}

FilterSql nameDaysSeatSql(const ExamFilter &filter, const QString &nameColumn)
{
    FilterSql condition;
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

FilterSql filterSql(const ExamFilter &filter)
{
    FilterSql condition = nameDaysSeatSql(filter, QStringLiteral("examinee_key"));
    if (!filter.staffCategory.isEmpty())
        condition.add(QStringLiteral("staff_category = ?"), filter.staffCategory);
    if (!filter.ruleSet.isEmpty())
        condition.add(QStringLiteral("rule_set = ?"), filter.ruleSet);
    if (!filter.bankFile.isEmpty())
        addBank(condition, filter.bankFile);
    return condition;
}

} // namespace aos::archive
