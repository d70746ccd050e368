#include "analysis/staffrecords.h"

namespace aos::analysis {

EmployeeCard employeeCard(const archive::ArchiveLocation &, const QString &name, std::stop_token)
{
    return {name, {}, {}, {}};
}

QString statusText(StaffStatus)
{
    return {};
}

QList<StaffRow> staffOverview(const archive::ArchiveLocation &, const QDate &, std::stop_token, const Progress &)
{
    return {};
}

StaffStatus statusOf(const QDate &, const QDate &, const QDate &)
{
    return StaffStatus::NeverExamined;
}

void sortStaff(QList<StaffRow> &, StaffSortKey, bool)
{
}

} // namespace aos::analysis
