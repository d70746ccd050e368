#pragma once

#include "archive/examstore.h"

#include <QList>

namespace aos::archive {

// The archive against what the working directory keeps outside it: the end of its seat's
// chain as the folder last left it (see chainheadfile.h), and the folder's last exam as its
// result log has it. An exam removed from the end of a chain, with the seat's record set
// back to match, passes the chain check but not these.
QList<ChainBreak> checkAgainstFolder(const ExamStore &store);

} // namespace aos::archive
