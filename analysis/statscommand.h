#pragma once

#include "archive/archivecommand.h"

namespace aos::analysis {

// "aos-archive stats": the question figures, the exams' figures or the staff overview of
// the exams of a filter, as text or CSV.
ArchiveCommand statsCommand();

} // namespace aos::analysis
