#include "analysis/examsetstatistics.h"

namespace aos::analysis {

ExamSetFigures examSetStatistics(const archive::ArchiveLocation &, const archive::ExamFilter &, std::stop_token,
                                 const Progress &)
{
    return {};
}

} // namespace aos::analysis
