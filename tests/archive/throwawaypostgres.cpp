/*
 * Builds and runs a private PostgreSQL cluster for tests. The constructor finds the newest
 * installed server, checks for Qt's QPSQL driver and, when running as root, hands the temporary
 * folder to an unprivileged account; it then runs initdb and start(). Every server tool goes
 * through run(), which uses runuser for that account when needed and records any failure in
 * m_failure, so isRunning() turns false after the first failed step. createDatabase() reaches the
 * server over its socket folder, and stop() and start() let tests take it down and bring it back.
 */
#include "throwawaypostgres.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace aos::test {

namespace {

// The newest server of the Debian packages.
QString serverBinaries()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by number, not text, so 16 comes after 9; a folder name that is not a number counts
    // as 0.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    // Newest first, skipping a version folder that has no initdb.
    for (auto version = found.crbegin(); version != found.crend(); ++version) {
        const QString bin = versions.filePath(*version + u"/bin");
        if (QFile::exists(bin + u"/initdb"))
            return bin;
    }
    return {};
}

// Who runs the server when we are root: an account that exists and is not root.
QString unprivilegedUser()
{
    for (const char *name : {"postgres", "nobody"}) {
        if (getpwnam(name))
            return QString::fromLatin1(name);
    }
    return {};
}

} // namespace

ThrowawayPostgres::ThrowawayPostgres()
    : m_binaries(serverBinaries())
{
    if (m_binaries.isEmpty()) {
        m_failure = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql (Debian package postgresql)");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_failure = QStringLiteral("no Qt PostgreSQL driver (Debian package libqt6sql6-psql)");
        return;
    }
    // The server must own the folder it writes its cluster into, hence the chown to the chosen
    // account.
    if (geteuid() == 0) {
        m_serverUser = unprivilegedUser();
        const passwd *account = m_serverUser.isEmpty() ? nullptr : getpwnam(qPrintable(m_serverUser));
        if (!account
            || chown(QFile::encodeName(m_directory.path()).constData(), account->pw_uid, account->pw_gid) != 0) {
            m_failure = QStringLiteral("running as root with no unprivileged account to run the server as");
            return;
        }
    }
    const QString data = m_directory.filePath(QStringLiteral("data"));
    // The superuser is named by user(), trust authentication means connections need no password,
    // and -N skips syncing to disk.
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), user(),
                                        QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                        QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")})) {
        return;
    }
    start();
}

ThrowawayPostgres::~ThrowawayPostgres()
{
    stop();
}

void ThrowawayPostgres::start()
{
    // No TCP, no fsync: a throwaway server on a socket of its own.
    const QString options = u"-k " + m_directory.path() + u" -c listen_addresses= -F";
    // An empty listen_addresses turns TCP off, and -k puts the socket in the temporary folder; -w
    // waits until the server accepts connections.
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_directory.filePath(QStringLiteral("data")),
                                   QStringLiteral("-l"), m_directory.filePath(QStringLiteral("server.log")),
                                   QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")});
}

void ThrowawayPostgres::stop()
{
    // The pid file exists only while a server runs from this cluster, so stop() does nothing after
    // a failed setup or a second stop.
    if (QFile::exists(m_directory.filePath(QStringLiteral("data/postmaster.pid"))))
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_directory.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

QString ThrowawayPostgres::createDatabase()
{
    const QString name = QStringLiteral("archive_%1").arg(++m_databases);
    const QString connection = QUuid::createUuid().toString();
    {
        // The handle lives in this block because removeDatabase below needs every copy of it gone
        // first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // libpq reads a host beginning with a slash as the folder holding a Unix socket.
        db.setHostName(socketDirectory());
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(user());
        if (!db.open() || !QSqlQuery(u"CREATE DATABASE " + name, db).isActive())
            qFatal("cannot create a database on the throwaway server: %s", qPrintable(db.lastError().text()));
    }
    QSqlDatabase::removeDatabase(connection);
    return name;
}

bool ThrowawayPostgres::run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_binaries + u'/' + tool;
    if (m_serverUser.isEmpty())
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), m_serverUser, QStringLiteral("--"), program} + arguments);
    // After sixty seconds, a timeout, a crash or a non-zero exit all count as failure, and the
    // tool's merged output is kept as the reason.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = tool + u" failed: " + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

} // namespace aos::test
