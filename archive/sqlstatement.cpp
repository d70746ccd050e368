#include "archive/sqlstatement.h"

#include "platform/apperror.h"

#include <QSqlDriver>
#include <QSqlError>

namespace aos::archive {
namespace {

[[noreturn]] void fail(const QSqlError &error)
{
    // A connection lost mid-run can leave the driver without a message of its own.
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = error.nativeErrorCode();
    if (text.isEmpty())
        text = QStringLiteral("сервер базы данных не ответил: соединение прервано");
    throw AppError(text);
}

QVariant boundValue(const QVariant &value)
{
    // A null QString would go in as NULL; the archive's texts are never NULL, only empty.
    const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
    return nullText ? QVariant(QString(QStringLiteral(""))) : value;
}

} // namespace

bool isPostgres(const QSqlDatabase &db)
{
    return db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // Not forward-only: PostgreSQL would then fetch row by row, and a query made while
    // another one is read would lose the other's rows.
    QSqlQuery query(db);
    // PostgreSQL prepares no table definitions: a statement without values runs as it is.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            fail(query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        fail(query.lastError());
    runPrepared(query, values);
    return query;
}

QSqlQuery prepare(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

void runPrepared(QSqlQuery &query, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), boundValue(values[i]));
    if (!query.exec())
        fail(query.lastError());
}

QVariant single(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = run(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

QVariant nullInteger()
{
    return QVariant(QMetaType(QMetaType::LongLong));
}

// In SQL on both kinds of database: a failed statement carries the server's own message,
// where the driver's transaction calls can fail without any.
SqlTransaction::SqlTransaction(const QSqlDatabase &db)
    : m_db(db)
{
    run(m_db, isPostgres(m_db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

SqlTransaction::~SqlTransaction()
{
    if (m_open)
        QSqlQuery(QStringLiteral("ROLLBACK"), m_db);
}

void SqlTransaction::commit()
{
    run(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace aos::archive
