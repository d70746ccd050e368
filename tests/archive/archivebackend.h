#pragma once

#include "archive/archivelocation.h"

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

} // namespace aos::test

Q_DECLARE_METATYPE(aos::test::ArchiveBackend::Kind)
