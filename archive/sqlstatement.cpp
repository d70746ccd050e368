#include "archive/sqlstatement.h"

#include "platform/apperror.h"

#include <QSqlDriver>
#include <QSqlError>

namespace aos::archive {
namespace {

[[noreturn]] void fail(const QSqlError &error)
{
    throw AppError(error.text().trimmed());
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
    for (const QVariant &value : values) {
        // A null QString would go in as NULL; the archive's texts are never NULL, only empty.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QString(QStringLiteral(""))) : value);
    }
    if (!query.exec())
        fail(query.lastError());
    return query;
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

SqlTransaction::SqlTransaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (isPostgres(m_db)) {
        if (!m_db.transaction())
            fail(m_db.lastError());
    } else {
        run(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    }
    m_open = true;
}

SqlTransaction::~SqlTransaction()
{
    if (!m_open)
        return;
    if (isPostgres(m_db))
        m_db.rollback();
    else
        QSqlQuery(QStringLiteral("ROLLBACK"), m_db);
}

void SqlTransaction::commit()
{
    if (isPostgres(m_db)) {
        if (!m_db.commit())
            fail(m_db.lastError());
    } else {
        run(m_db, QStringLiteral("COMMIT"));
    }
    m_open = false;
}

} // namespace aos::archive
