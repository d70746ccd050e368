#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the analysis's readers of the archive share.
namespace aos::analysis::detail {

// Runs `sql` for reading its rows once, in order, without keeping them: on SQLite the rows
// are then not cached as they are read (PostgreSQL hands the whole result over at once in
// any case). No other query may run on the connection until the rows are read. Throws
// AppError.
QSqlQuery stream(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The mark of a right answer, as the result log and the archive hold it.
QString rightMark();

// A list of texts as the archive stores it (a JSON array of strings); empty when it is not one.
QStringList decodeList(const QString &json);

} // namespace aos::analysis::detail
