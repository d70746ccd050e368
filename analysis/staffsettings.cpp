#include "analysis/staffsettings.h"

namespace aos::analysis {

QList<StaffSettings> readStaffSettings(const archive::ArchiveLocation &)
{
    return {};
}

void writeStaffSettings(const archive::ArchiveLocation &, const StaffSettings &)
{
}

StaffSettings settingsOf(const QList<StaffSettings> &all, const QString &category)
{
    for (const StaffSettings &settings : all) {
        if (settings.staffCategory == category)
            return settings;
    }
    return {category};
}

QDate dueDate(const QDate &lastPass, int intervalMonths)
{
    return lastPass.isValid() ? lastPass.addMonths(intervalMonths) : QDate();
}

} // namespace aos::analysis
