#pragma once

#include "archive/examstore.h"

#include <QLatin1StringView>
#include <QUuid>

#include <optional>

// The end of its seat's chain as this working directory last left it, kept beside the exam
// files, outside the database: an exam removed from the end of the chain, with the seat's
// own record set back to match, still shows against it.
namespace aos::archive {

inline constexpr QLatin1StringView kChainHeadFile("aos-archive-head.json");

struct RecordedHead
{
    ChainHead head;
    QUuid lastExam; // the exam this folder wrote last
    // Whether the hash is the one the chain ends with after that exam finished: written as
    // an exam begins and as it finishes (not at every answer, to keep an answer quick), the
    // file holds an exam under way with the hash of its beginning, which only its number is
    // checked by.
    bool finished = false;
};

// Writes the file in one step. Throws AppError.
void writeRecordedHead(const RecordedHead &recorded);
// The file's record; nothing when there is none or it cannot be read.
std::optional<RecordedHead> readRecordedHead();

// A hash as short as a person can copy into a paper protocol and compare later: its first
// 16 hexadecimal digits in groups of four.
QString shortHash(const QByteArray &hash);

} // namespace aos::archive
