#pragma once

#include "archive/examrecord.h"

#include <QByteArray>
#include <QDateTime>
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

// One line of JSON (UTF-8, no line break), and back; nothing for bytes that are not one.
QByteArray toJson(const ArchiveOperation &operation);
std::optional<ArchiveOperation> operationFromJson(QByteArrayView json);

} // namespace aos::archive
