#pragma once

#include <QString>
#include <QTemporaryDir>

namespace aos::test {

// A PostgreSQL server of the test's own: a cluster made in a temporary folder, reached only
// through a Unix socket there, removed with it. Run as root (as tests may be), the server
// runs as the postgres user, or nobody, since PostgreSQL refuses to run as root.
class ThrowawayPostgres
{
public:
    ThrowawayPostgres(); // makes and starts the cluster; failure() says why when it could not
    ~ThrowawayPostgres();

    ThrowawayPostgres(const ThrowawayPostgres &) = delete;
    ThrowawayPostgres &operator=(const ThrowawayPostgres &) = delete;

    bool isRunning() const { return m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }

    QString socketDirectory() const { return m_directory.path(); }
    static QString user() { return QStringLiteral("aos"); }

    // A fresh, empty database; returns its name.
    QString createDatabase();

    void stop();
    void start();

private:
    bool run(const QString &tool, const QStringList &arguments);

    QTemporaryDir m_directory;
    QString m_binaries;
    QString m_serverUser; // empty: the server runs as this process's user
    QString m_failure;
    int m_databases = 0;
};

} // namespace aos::test
