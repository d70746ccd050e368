#pragma once

#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>

// Where the exam archive is: the SQLite file of the working directory, unless the settings
// file there names a PostgreSQL database (keys host, port, database, user). The password is
// never kept in the settings: libpq takes it from ~/.pgpass or PGPASSWORD itself.
namespace aos::archive {

inline constexpr QLatin1StringView kSettingsFile("aos-archive.ini");
inline constexpr QLatin1StringView kSqliteFile("aos-archive.sqlite");

struct ArchiveLocation
{
    enum class Kind { SQLite, PostgreSQL };

    Kind kind = Kind::SQLite;
    QString sqliteFile; // absolute
    QString host;       // a server name or address, or a folder holding its Unix socket
    int port = 0;       // 0: the libpq default
    QString database;
    QString user;

    // The archive as messages name it: the file, or the database and its server.
    QString name() const;
};

// The location the working directory's settings give: PostgreSQL when the settings file
// has any of the server's keys. Throws AppError when a settings file is there but cannot be
// read, or has server keys but names no database.
ArchiveLocation archiveLocation();

// The organisation the protocols are headed with: the key organisation of the settings
// file (UTF-8); empty when there is none.
QString organisationName();

enum class OpenMode {
    CreateIfMissing, // a SQLite file is made on first use
    MustExist,       // a missing SQLite file is an error, not a new empty archive
};

// Whether the file begins as every SQLite database does. An empty file does not: it is a
// damaged archive, never a new one.
bool isSqliteFile(const QString &fileName);

// Adds and opens the connection `connectionName`. Throws AppError naming the archive and
// the cause; the connection is then removed again.
QSqlDatabase openConnection(const ArchiveLocation &location, const QString &connectionName, OpenMode mode);

} // namespace aos::archive
