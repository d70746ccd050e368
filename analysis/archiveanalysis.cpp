/*
 * Runs the analysis's three parts in turn on the calling thread (question statistics, exam-set
 * figures, staff overview). Each part's progress is mapped onto one third of a single scale, and
 * later parts are not started once a stop is requested.
 */
#include "analysis/archiveanalysis.h"

namespace aos::analysis {
namespace {

constexpr qint64 kPartSteps = 1000;
constexpr int kParts = 3;

// The progress of part `index` of the three, as a share of the whole.
Progress partOf(const Progress &progress, int index)
{
    if (!progress)
        return {};
    // Progress is captured by reference, so it must outlive the returned function. For example,
    // part 1 at 50 of 200 rows reports 1000 + 250 = 1250 of 3000.
    return [&progress, index](qint64 done, qint64 total) {
        const qint64 within = total > 0 ? std::min(done, total) * kPartSteps / total : 0;
        progress(index * kPartSteps + within, kParts * kPartSteps);
    };
}

} // namespace

Analysis analyse(const archive::ArchiveLocation &location, const archive::ExamFilter &filter, const QDate &today,
                 std::stop_token stop, const Progress &progress)
{
    Analysis analysis;
    analysis.questions = questionStatistics(location, filter, stop, partOf(progress, 0));
    if (!stop.stop_requested())
        analysis.exams = examSetStatistics(location, filter, stop, partOf(progress, 1));
    analysis.settings = readStaffSettings(location);
    if (!stop.stop_requested())
        analysis.staff = staffOverview(location, today, stop, partOf(progress, 2));
    analysis.stopped = stop.stop_requested();
    return analysis;
}

} // namespace aos::analysis
