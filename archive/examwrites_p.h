#pragma once

#include "archive/archiveoperation.h"

#include <QSqlDatabase>

namespace aos::archive::detail {

// Makes one write inside the caller's transaction (see ExamStore::apply()).
// Throws AppError.
void applyOperation(const QSqlDatabase &db, const ArchiveOperation &operation);

} // namespace aos::archive::detail
