#pragma once

#include "archive/examrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

// The writes of the exam archive as values, so that a write the archive cannot take now
// can wait in the queue file and be made later as it would have been made at once. Each is
// named by ids made where the exam runs, so making one twice changes nothing.
namespace aos::archive {

struct BeginExam
{
    QUuid exam;
    ExamHeader header;
    bool imported = false;
};

struct RecordAnswer
{
    QUuid exam;
    QUuid answer;
    ArchivedAnswer content;
};

struct FinishExam
{
    QUuid exam;
    QDateTime at;
};

using ArchiveOperation = std::variant<BeginExam, RecordAnswer, FinishExam>;

// The id of an exam's `number`th answer (1-based): made from the exam's, so that an answer
// written again, from the result log after a crash or by a second try, is kept once.
QUuid answerUid(const QUuid &exam, qsizetype number);

// A write the archive would not make, and why: its exam is not in the archive, or the
// exam's record no longer matches its hash, so that extending it would seal a forgery.
struct RefusedWrite
{
    ArchiveOperation operation;
    QString reason;
};

// One line of JSON (UTF-8, no line break), and back; nothing for bytes that are not one.
QByteArray toJson(const ArchiveOperation &operation);
std::optional<ArchiveOperation> operationFromJson(QByteArrayView json);

} // namespace aos::archive
