#include "analysis/archiveanalysis.h"

namespace aos::analysis {

Analysis analyse(const archive::ArchiveLocation &location, const archive::ExamFilter &filter, const QDate &today,
                 std::stop_token stop, const Progress &progress)
{
    Analysis analysis;
    analysis.questions = questionStatistics(location, filter, stop, progress);
    analysis.exams = examSetStatistics(location, filter, stop, progress);
    analysis.settings = readStaffSettings(location);
    analysis.staff = staffOverview(location, today, stop, progress);
    analysis.stopped = stop.stop_requested();
    return analysis;
}

} // namespace aos::analysis
