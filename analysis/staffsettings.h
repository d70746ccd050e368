#pragma once

#include "archive/archivelocation.h"
#include "exam/passmark.h"

#include <QDate>
#include <QList>
#include <QString>

// The pass mark and re-examination interval of each staff category, kept in the archive so
// that every seat sees the same.
namespace aos::analysis {

inline constexpr passmark::Hundredths kDefaultPassMark = 350;
inline constexpr int kDefaultIntervalMonths = 12;

struct StaffSettings
{
    QString staffCategory; // the category key: "bou", "xvo2", ...
    passmark::Hundredths passMark = kDefaultPassMark;
    int intervalMonths = kDefaultIntervalMonths; // a pass is due again this many months later

    friend bool operator==(const StaffSettings &, const StaffSettings &) = default;
};

// The settings of every known staff category, in their order; a category the instructor
// has not set takes the defaults: the working directory's pass mark when one is set there,
// else 3.50, and 12 months. Throws AppError when the archive cannot be read.
QList<StaffSettings> readStaffSettings(const archive::ArchiveLocation &location);
// Sets one category's settings. Throws AppError.
void writeStaffSettings(const archive::ArchiveLocation &location, const StaffSettings &settings);

// The settings of `category` among `all`; the defaults for one not among them.
StaffSettings settingsOf(const QList<StaffSettings> &all, const QString &category);

// The day a pass of `lastPass` is due again: `intervalMonths` later by the calendar (31
// January + 1 month is 28 or 29 February).
QDate dueDate(const QDate &lastPass, int intervalMonths);

} // namespace aos::analysis
