#pragma once

#include "archive/attemptrecord.h"

// Attempts at exercises reach the archive whole, once the trainee is done: there is nothing
// to continue after a crash, and a write that fails is put to the trainee at once.
namespace aos::archive {

// Keeps `attempt` in the working directory's archive (see archiveLocation()), made when
// missing, as seat `host` when the attempt names none, its counts and mark summarised from
// its checks. Returns the attempt's id. Throws AppError naming the archive and the cause.
qint64 archiveAttempt(AttemptRecord attempt);

} // namespace aos::archive
