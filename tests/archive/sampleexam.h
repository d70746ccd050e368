#pragma once

#include "archive/examarchive.h"
#include "archive/examrecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace aos::test {

// The answer the exam windows log for question `record` (11 lines, as the bank fixture
// makes them) when the examinee ticks option `chosen` (0: none), with what they were shown.
archive::ArchivedAnswer answerTo(const QStringList &record, int chosen,
                                 const QString &time = QStringLiteral("10:00:00"));

// The header of an exam of `examinee` on the safety rules.
archive::ExamHeader examHeader(const QString &examinee, const QDateTime &startedAt = {});

// Writes to `archive` as the running exam does: a new exam under a fresh id, and its answers
// numbered in turn (across runs: the count belongs to the exam).
QUuid beginExam(archive::ExamArchive &archive, const archive::ExamHeader &header);
void recordAnswer(archive::ExamArchive &archive, const QUuid &exam, const archive::ArchivedAnswer &answer);

} // namespace aos::test
