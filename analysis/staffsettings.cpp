/*
 * Reads and writes each staff category's pass mark and re-examination interval in the archive's
 * staff_settings table. readStaffSettings first builds one default entry per category from
 * staffCategories(), then lets the stored rows replace them. writeStaffSettings checks the values
 * and then replaces one stored row. settingsOf and dueDate work on the list that readStaffSettings
 * returns.
 */
#include "analysis/staffsettings.h"

#include "archive/examstore.h"
#include "archive/sqlstatement.h"
#include "exam/staffcategory.h"
#include "platform/apperror.h"

#include <QSqlQuery>

namespace aos::analysis {
namespace {

// A pass mark unset, or not readable, in the working directory leaves the system's own.
passmark::Hundredths folderPassMark()
{
    // An unset mark (empty optional) and an AppError while reading both fall back to the system
    // default, so a broken folder setting never stops the archive from being read.
    try {
        return passmark::read().value_or(kDefaultPassMark);
    } catch (const AppError &) {
        return kDefaultPassMark;
    }
}

} // namespace

QList<StaffSettings> readStaffSettings(const archive::ArchiveLocation &location)
{
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    QList<StaffSettings> all;
    // This is read once, and every default entry below shares it.
    const passmark::Hundredths passMark = folderPassMark();
    for (const StaffCategory &category : staffCategories())
        all.append({QString(category.key), passMark, kDefaultIntervalMonths});
    // Because of ORDER BY, stored categories that staffCategories() does not know are appended
    // after the known ones, in key order.
    QSqlQuery query = archive::run(store.database(), QStringLiteral("SELECT staff_category, pass_mark, interval_months"
                                                                    " FROM staff_settings ORDER BY staff_category"));
    while (query.next()) {
        const StaffSettings stored{query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()};
        // A stored row replaces the whole default entry, so its pass mark overrides the working
        // directory's.
        const auto known = std::find_if(all.begin(), all.end(), [&](const StaffSettings &settings) {
            return settings.staffCategory == stored.staffCategory;
        });
        if (known != all.end())
            *known = stored;
        else
            all.append(stored);
    }
    return all;
}

void writeStaffSettings(const archive::ArchiveLocation &location, const StaffSettings &settings)
{
    // The pass mark is in hundredths, so the accepted range 1..500 means 0.01..5.00 (350 is 3.50).
    // The interval must be at least one month.
    if (settings.staffCategory.isEmpty() || settings.passMark <= 0 || settings.passMark > 500
        || settings.intervalMonths <= 0) {
        throw AppError(QStringLiteral("Проходной балл должен быть больше 0 и не больше 5, срок повторной проверки — "
                                      "не меньше месяца"));
    }
    const archive::ExamStore store(location, archive::OpenMode::MustExist);
    // The row is replaced by a delete followed by an insert, and commit is reached only after both
    // statements have run.
    archive::SqlTransaction transaction(store.database());
    archive::run(store.database(), QStringLiteral("DELETE FROM staff_settings WHERE staff_category = ?"),
                 {settings.staffCategory});
    archive::run(store.database(),
                 QStringLiteral("INSERT INTO staff_settings (staff_category, pass_mark, interval_months)"
                                " VALUES (?, ?, ?)"),
                 {settings.staffCategory, settings.passMark, settings.intervalMonths});
    transaction.commit();
}

StaffSettings settingsOf(const QList<StaffSettings> &all, const QString &category)
{
    for (const StaffSettings &settings : all) {
        if (settings.staffCategory == category)
            return settings;
    }
    // Only the category is set here; the other members take the struct defaults (350 and 12), not
    // the working directory's pass mark that readStaffSettings uses.
    return {category};
}

QDate dueDate(const QDate &lastPass, int intervalMonths)
{
    // An invalid lastPass gives an invalid due date, which stands for "never passed, due now".
    return lastPass.isValid() ? lastPass.addMonths(intervalMonths) : QDate();
}

} // namespace aos::analysis
