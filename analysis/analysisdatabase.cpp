/*
 * Helpers shared by the analysis's readers of the archive: a prepared query for one ordered pass
 * over its rows, the mark counted as right, and decoding of the archive's JSON text lists.
 */
#include "analysis/analysisdatabase.h"

#include "archive/sqlstatement.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace aos::analysis::detail {

QSqlQuery stream(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = archive::prepare(db, sql);
    // Forward-only PostgreSQL would fetch row by row, far slower.
    query.setForwardOnly(!archive::isPostgres(db));
    archive::runPrepared(query, values);
    return query;
}

QString rightMark()
{
    return QStringLiteral("Верно");
}

QStringList decodeList(const QString &json)
{
    QStringList texts;
    // Malformed JSON or a non-array gives an empty array, so the list is then empty; any
    // non-string element becomes an empty text.
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    texts.reserve(array.size());
    for (const QJsonValue &value : array)
        texts << value.toString();
    return texts;
}

} // namespace aos::analysis::detail
