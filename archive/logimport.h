#pragma once

#include "archive/archiveoperation.h"

#include <QList>
#include <QString>

namespace aos::archive {

// An old result log as the writes that archive it: the exam begun as an import on seat
// `host`, its answers in order, and its end when the log ends with a whole answer block (a
// block cut short leaves the exam unfinished). The start and end are the log's date with
// the times of its first and last answers. The ids come from the log's bytes, so a log
// imported twice is archived once.
//
// Throws AppError when the file cannot be read, does not begin with a result log's header,
// or its answers do not count as the results window counts them.
QList<ArchiveOperation> importOperations(const QString &fileName, const QString &host);

} // namespace aos::archive
