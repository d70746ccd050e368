/*
 * Gives the attempt the local machine's host name and a new uid when it lacks them, recomputes its
 * counts, and writes it through an ExamStore on the working directory's archive.
 */
#include "archive/attemptarchiving.h"

#include "archive/examstore.h"

#include <QSysInfo>

namespace aos::archive {

qint64 archiveAttempt(AttemptRecord attempt)
{
    if (attempt.summary.host.isEmpty())
        attempt.summary.host = QSysInfo::machineHostName();
    if (attempt.summary.uid.isNull())
        attempt.summary.uid = QUuid::createUuid();
    summarise(attempt);
    ExamStore store(archiveLocation());
    return store.writeAttempt(attempt);
}

} // namespace aos::archive
