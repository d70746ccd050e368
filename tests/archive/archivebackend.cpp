/*
 * Test helper that points the archive at either SQLite or a throwaway PostgreSQL server. It gives
 * tests an outside connection of their own, through which they read, alter and lock the archive.
 * BothArchivesTest adds the two global rows and, per row, makes a working directory and then a
 * backend, tearing them down in reverse order.
 */
#include "archivebackend.h"

#include "throwawaypostgres.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace aos::test {

// The connection name is a fresh UUID, so each backend's outside connection is separate. For
// PostgreSQL, the settings file gets host, database and user lines for a newly created database on
// the server's socket directory.
ArchiveBackend::ArchiveBackend(Kind kind, ThrowawayPostgres *server)
    : m_kind(kind)
    , m_server(server)
    , m_connection(QUuid::createUuid().toString())
{
    if (m_kind == Kind::PostgreSQL) {
        QFile settings{QString(archive::kSettingsFile)};
        if (!settings.open(QIODevice::WriteOnly))
            qFatal("cannot write the archive settings");
        settings.write("host=" + QFile::encodeName(m_server->socketDirectory()) + "\ndatabase="
                       + m_server->createDatabase().toUtf8() + "\nuser=" + ThrowawayPostgres::user().toUtf8() + '\n');
    }
}

ArchiveBackend::~ArchiveBackend()
{
    // Restores reachability first, so a stopped server is restarted or an SQLite lock rolled back
    // before the connection is removed.
    makeReachable();
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// Opens the connection on first use and reuses it after that; failing to open aborts the run.
QSqlDatabase ArchiveBackend::outsideConnection()
{
    if (QSqlDatabase::contains(m_connection))
        return QSqlDatabase::database(m_connection);
    const archive::ArchiveLocation where = location();
    QSqlDatabase db = QSqlDatabase::addDatabase(m_kind == Kind::SQLite ? "QSQLITE" : "QPSQL", m_connection);
    db.setDatabaseName(m_kind == Kind::SQLite ? where.sqliteFile : where.database);
    db.setHostName(where.host);
    db.setUserName(where.user);
    if (!db.open())
        qFatal("cannot open the archive from outside: %s", qPrintable(db.lastError().text()));
    return db;
}

// PostgreSQL is made unreachable by stopping the server. For SQLite, an exclusive transaction on
// the outside connection holds the lock until makeReachable rolls it back; m_locked keeps a second
// call from beginning it again.
void ArchiveBackend::makeUnreachable()
{
    if (m_kind == Kind::PostgreSQL) {
        m_server->stop();
    } else if (!m_locked) {
        QSqlQuery lock(QStringLiteral("BEGIN EXCLUSIVE"), outsideConnection());
        if (!lock.isActive())
            qFatal("cannot lock the archive: %s", qPrintable(lock.lastError().text()));
    }
    m_locked = true;
}

void ArchiveBackend::makeReachable()
{
    if (!m_locked)
        return;
    // The flag is cleared first; a call when not locked does nothing.
    m_locked = false;
    if (m_kind == Kind::PostgreSQL)
        m_server->start();
    else
        QSqlQuery(QStringLiteral("ROLLBACK"), outsideConnection());
}

QSqlQuery ArchiveBackend::runOutside(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(outsideConnection());
    // PostgreSQL prepares no DDL: a statement without values runs as it is.
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(sql);
    } else {
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        done = query.exec();
    }
    if (!done)
        qFatal("cannot run %s on the archive: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query;
}

void ArchiveBackend::tamper(const QString &sql, const QVariantList &values)
{
    runOutside(sql, values);
}

QVariant ArchiveBackend::value(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = runOutside(sql, values);
    // Gives the first column of the first row, or an invalid QVariant when there are no rows.
    return query.next() ? query.value(0) : QVariant();
}

void BothArchivesTest::addArchiveRows()
{
    QTest::addColumn<ArchiveBackend::Kind>("backend");
    QTest::newRow("sqlite") << ArchiveBackend::Kind::SQLite;
    QTest::newRow("postgresql") << ArchiveBackend::Kind::PostgreSQL;
}

void BothArchivesTest::startServer()
{
    m_server = std::make_unique<ThrowawayPostgres>();
}

void BothArchivesTest::setUpArchive()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    // A PostgreSQL row is skipped, with the server's failure text, when the server did not start.
    if (backend == ArchiveBackend::Kind::PostgreSQL && !m_server->isRunning())
        QSKIP(qPrintable(u"no throwaway PostgreSQL server: " + m_server->failure()));
    m_directory = std::make_unique<WorkingDirectory>();
    m_backend = std::make_unique<ArchiveBackend>(backend, m_server.get());
}

void BothArchivesTest::tearDownArchive()
{
    m_backend.reset();
    m_directory.reset();
}

} // namespace aos::test
