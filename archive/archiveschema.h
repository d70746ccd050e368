#pragma once

#include <QSqlDatabase>

// The archive's tables and their versions. The version an archive has stands in the table
// archive_schema; each newer version is reached by a step of its own, so that an archive
// kept for years is brought up to date by the program that opens it.
namespace aos::archive::schema {

// The version this program writes.
inline constexpr int kVersion = 4;

// Brings the archive to kVersion in one transaction: creates the tables of a new one, runs
// the steps an older one lacks. Two programs opening a new archive at once make it once.
// Throws AppError, also for an archive of a version newer than this program knows.
void migrate(const QSqlDatabase &db);

} // namespace aos::archive::schema
