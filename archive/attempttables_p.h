#pragma once

#include "archive/attemptrecord.h"
#include "archive/examstore.h"

#include <QSqlDatabase>

#include <optional>

// The attempts at exercises in the archive's tables (see ExamStore's attempts).
namespace aos::archive::detail {

// Inserts the attempt and its checks; the caller holds the transaction. An attempt of the
// same uid already there is left as it stands. Returns the attempt's id.
qint64 insertAttempt(const QSqlDatabase &db, const AttemptRecord &attempt);

QList<AttemptSummary> selectAttempts(const QSqlDatabase &db, const ExamFilter &filter, qint64 offset, int limit);
qint64 countAttempts(const QSqlDatabase &db, const ExamFilter &filter);
std::optional<AttemptRecord> selectAttempt(const QSqlDatabase &db, qint64 id);

} // namespace aos::archive::detail
