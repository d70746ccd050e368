/*
 * Decides where the exam archive lives and opens Qt SQL connections to it. archiveLocation reads
 * the settings file in the working folder. When that file is absent, or names none of host, port,
 * database or user, the archive is the SQLite file there; otherwise it is a PostgreSQL database.
 * openConnection checks the header of an existing SQLite file, refuses a missing one when the
 * caller demands it exist, and sets short lock and connect timeouts. On any failure it drops the
 * named connection before throwing AppError, so the name can be added again.
 */
#include "archive/archivelocation.h"

#include "platform/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>

namespace aos::archive {
namespace {

// A locked SQLite file is waited for this long before the write goes to the queue: the exam
// must not stall behind another program's long transaction.
constexpr int kSqliteBusyMilliseconds = 250;
// An unreachable server is given up on after this long, for the same reason.
constexpr int kConnectSeconds = 3;

QString unavailableText(const ArchiveLocation &location, const QString &cause)
{
    return u"Архив экзаменов " + location.name() + u" недоступен: " + cause;
}

} // namespace

QString ArchiveLocation::name() const
{
    // For SQLite the name is the absolute file path. For PostgreSQL an empty host reads as
    // localhost and the port is shown only when positive. For example, database "aos", no host and
    // port 5432 give «aos» на сервере PostgreSQL localhost:5432.
    if (kind == Kind::SQLite)
        return sqliteFile;
    QString server = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        server += u':' + QString::number(port);
    return u"«" + database + u"» на сервере PostgreSQL " + server;
}

ArchiveLocation archiveLocation()
{
    ArchiveLocation location;
    // The path is made absolute against the current folder, so messages show where the file is
    // expected.
    location.sqliteFile = QDir::current().absoluteFilePath(kSqliteFile);
    if (!QFileInfo::exists(kSettingsFile))
        return location;

    const QSettings settings(QString(kSettingsFile), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw AppError(u"Не удалось прочитать настройки архива экзаменов " + kSettingsFile);
    // A settings file may hold only what the protocols print (organisation): still SQLite.
    const bool namesServer = settings.contains("host") || settings.contains("port") || settings.contains("database")
                             || settings.contains("user");
    if (!namesServer)
        return location;
    location.kind = ArchiveLocation::Kind::PostgreSQL;
    location.host = settings.value("host").toString();
    location.port = settings.value("port").toInt();
    location.database = settings.value("database").toString();
    location.user = settings.value("user").toString();
    if (location.database.isEmpty())
        throw AppError(u"В настройках архива экзаменов " + kSettingsFile + u" не указана база данных (database)");
    return location;
}

QString organisationName()
{
    // With no settings file there is no organisation name. An unreadable file also yields an empty
    // value, since its status is not checked here.
    if (!QFileInfo::exists(kSettingsFile))
        return {};
    const QSettings settings(QString(kSettingsFile), QSettings::IniFormat);
    return settings.value("organisation").toString().trimmed();
}

bool isSqliteFile(const QString &fileName)
{
    QFile file(fileName);
    // The first 16 bytes must equal the SQLite header, including its closing zero byte. An empty
    // or short file reads fewer bytes and so counts as not SQLite.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayView("SQLite format 3\0", 16);
}

QSqlDatabase openConnection(const ArchiveLocation &location, const QString &connectionName, OpenMode mode)
{
    const bool sqlite = location.kind == ArchiveLocation::Kind::SQLite;
    // An existing file must pass the header check. A missing one is an error only under MustExist;
    // otherwise opening goes ahead on a file that does not exist yet.
    if (sqlite && QFileInfo::exists(location.sqliteFile)) {
        if (!isSqliteFile(location.sqliteFile))
            throw AppError(u"Архив экзаменов " + location.name()
                           + u" повреждён: файл пуст или не является базой данных SQLite");
    } else if (sqlite && mode == OpenMode::MustExist) {
        throw AppError(u"Архив экзаменов " + location.name() + u" не найден");
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                connectionName);
    if (sqlite) {
        db.setDatabaseName(location.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(kSqliteBusyMilliseconds));
    } else {
        db.setHostName(location.host);
        if (location.port > 0)
            db.setPort(location.port);
        db.setDatabaseName(location.database);
        db.setUserName(location.user);
        db.setConnectOptions(QStringLiteral("connect_timeout=") + QString::number(kConnectSeconds));
    }

    QString failure;
    // Three failures are told apart: no such Qt SQL driver, an open that reports an error, and an
    // open that returns true yet leaves the connection closed.
    if (!db.isValid())
        failure = u"драйвер Qt SQL " + db.driverName() + u" не установлен";
    else if (!db.open())
        failure = db.lastError().text().trimmed();
    if (failure.isEmpty() && !db.isOpen())
        failure = QStringLiteral("сервер не ответил");
    if (!failure.isEmpty()) {
        // The local handle is cleared before removeDatabase, because Qt warns and leaves the
        // connection in place while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw AppError(unavailableText(location, failure));
    }
    return db;
}

} // namespace aos::archive
