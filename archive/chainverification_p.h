#pragma once

#include <stop_token>

#include "archive/examstore.h"

#include <QSqlDatabase>

namespace aos::archive::detail {

// See ExamStore::verify(). Throws AppError when the archive cannot be read.
Verification verifyChains(const QSqlDatabase &db, std::stop_token stop);

} // namespace aos::archive::detail
