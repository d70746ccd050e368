#pragma once

#include "archive/examstore.h"

#include <QSqlDatabase>

namespace aos::archive::detail {

// See ExamStore::verify(). Throws AppError when the archive cannot be read.
Verification verifyChains(const QSqlDatabase &db);

} // namespace aos::archive::detail
