#pragma once

#include "archive/examrecord.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace aos {
class TextReader;
}

// Reading an old result log the way the results window walks it: the header, then answer
// blocks one by one.
namespace aos::archive::detail {

// The date, name and position lines. Throws AppError, naming `fileName`, for a file that
// does not begin with a result log's header.
ExamHeader readLogHeader(TextReader &reader, const QString &fileName);

// The next answer block; none at the end of the log or at a blank line. `endsWhole` tells
// whether the block ended with its closing line of "=".
std::optional<ArchivedAnswer> readAnswerBlock(TextReader &reader, bool &endsWhole);

QDate dateFrom(const QString &text); // invalid when it is no date
QTime timeFrom(const QString &text); // midnight when it is no time

} // namespace aos::archive::detail
