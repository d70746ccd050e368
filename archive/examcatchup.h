#pragma once

#include "archive/archiveoperation.h"
#include "exam/registeredexam.h"

#include <QList>
#include <QString>

// Bringing the archive up to date with the working directory after a run that ended
// before its writes did: the result log is the exam's full record, the archive follows it.
namespace aos::archive {

class ExamArchive;

// The writes that make the archive hold the registered exam as its result log has it: its
// begin (made only where the archive lacks it), every answer of the log under its number,
// and, when `finish`, its end at the last answer. Throws AppError when the log cannot be read.
QList<ArchiveOperation> registeredExamWrites(const examfiles::RegisteredExam &registered, const QString &host,
                                             bool finish);

// As a run starts and before any command of aos-archive: sends the waiting writes, then
// gives the archive what the registered exam's log holds beyond it; once the log is the
// whole exam (no question left), the exam is finished and the record of its registration
// removed. Does nothing while another run holds an exam in the folder, and opens nothing
// when nothing waits and no exam stands registered. Never throws: what the archive cannot
// take waits in the queue as ever.
void catchUp(ExamArchive &archive);

} // namespace aos::archive
