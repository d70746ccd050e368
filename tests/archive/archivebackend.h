#pragma once

#include "archive/archivelocation.h"

#include "support/workingdirectory.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace aos::test {

class ThrowawayPostgres;

// The archive a test works on, of either kind, in the current working directory: the
// SQLite file there, or a fresh database of the throwaway server named by the settings
// file there. The same tests run against both.
class ArchiveBackend
{
public:
    enum class Kind { SQLite, PostgreSQL };

    // For PostgreSQL the server is the test's own (it must be running) and outlives this.
    ArchiveBackend(Kind kind, ThrowawayPostgres *server);
    ~ArchiveBackend();

    Kind kind() const { return m_kind; }
    archive::ArchiveLocation location() const { return archive::archiveLocation(); }

    // The archive refuses every write until reachable again: another program holds the
    // SQLite file's write lock, or the server is down.
    void makeUnreachable();
    void makeReachable();

    // Runs `sql` on the archive behind the program's back, as someone editing it by hand.
    void tamper(const QString &sql, const QVariantList &values = {});
    // The first value `sql` reads from the archive, read as the program would not.
    QVariant value(const QString &sql, const QVariantList &values = {});

private:
    QSqlDatabase outsideConnection();
    QSqlQuery runOutside(const QString &sql, const QVariantList &values);

    Kind m_kind;
    ThrowawayPostgres *m_server;
    QString m_connection;
    bool m_locked = false;
};

// The base of the tests that run against both kinds of archive: every test function runs
// once on SQLite and once on PostgreSQL (the global rows), each time in a fresh working
// directory with a fresh archive. PostgreSQL's rows are skipped when no throwaway server
// could be started.
class BothArchivesTest : public QObject
{
protected:
    // For initTestCase_data(): the rows "sqlite" and "postgresql".
    void addArchiveRows();
    // For initTestCase(): starts the throwaway server.
    void startServer();
    // For init(): the working directory and the archive of the row; nothing when the row is
    // skipped (m_backend stays null).
    void setUpArchive();
    // For cleanup().
    void tearDownArchive();

    std::unique_ptr<ThrowawayPostgres> m_server;
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<ArchiveBackend> m_backend;
};

} // namespace aos::test

Q_DECLARE_METATYPE(aos::test::ArchiveBackend::Kind)
