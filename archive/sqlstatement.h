#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The archive's SQL: statements with bound parameters only, failures thrown as AppError
// with the database's own text, transactions that take the write lock at once.
namespace aos::archive {

bool isPostgres(const QSqlDatabase &db);

// Prepares `sql`, binds `values` to its "?" placeholders in order and runs it; a statement
// without placeholders runs unprepared.
// Throws AppError with the database's text when any step fails.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// A statement prepared once, to run many times with runPrepared(). Throws AppError.
QSqlQuery prepare(const QSqlDatabase &db, const QString &sql);
void runPrepared(QSqlQuery &query, const QVariantList &values);

// The first column of the first row `sql` gives; an invalid QVariant when it gives none.
QVariant single(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// A null of an integer column.
QVariant nullInteger();

// A write transaction: rolled back unless committed. On SQLite it takes the write lock when
// it begins (BEGIN IMMEDIATE), so that two writers never both read and then fail to write.
class SqlTransaction
{
public:
    explicit SqlTransaction(const QSqlDatabase &db);
    ~SqlTransaction();

    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace aos::archive
