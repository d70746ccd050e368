#include "bank/questionbank.h"

#include "bank/numbers.h"

#include <algorithm>

namespace aos {
namespace {

// The dialog type, the key and the eight slots that follow a record's question text: 10 lines.
constexpr qint64 kLinesAfterQuestionText = QuestionBank::kRecordLines - 1;

qint64 readCount(TextReader &reader)
{
    // A negative count line such as "-5" clamps to 0.
    return std::max<qint64>(0, toNumber(reader.readLine()));
}

} // namespace

QuestionBank::QuestionBank(QString fileName)
    : m_fileName(std::move(fileName))
{
}

qint64 QuestionBank::count() const
{
    TextReader reader(m_fileName);
    return readCount(reader);
}

QuestionBank::Listing QuestionBank::questionTexts() const
{
    TextReader reader(m_fileName);
    Listing listing;
    listing.count = readCount(reader);
    // Stops at the end of the file, so `texts` may be shorter than `count`.
    for (qint64 k = 1; k <= listing.count && !reader.atEnd(); ++k) {
        listing.texts.append(reader.readLine());
        reader.skipLines(kLinesAfterQuestionText);
    }
    return listing;
}

TextReader QuestionBank::openRecord(qint64 place) const
{
    TextReader reader(m_fileName);
    // Skips the count line.
    reader.skipLines(1);
    if (place > 1) {
        // Saturates rather than overflows: past the end every line reads empty anyway.
        const qint64 records = std::min<qint64>(place - 1, std::numeric_limits<qint64>::max() / kRecordLines);
        reader.skipLines(records * kRecordLines);
    }
    return reader;
}

QuestionBank::RawRecord QuestionBank::rawRecord(qint64 place) const
{
    TextReader reader = openRecord(place);
    RawRecord record;
    // Each of the 11 lines is read raw, without conversion to text.
    for (QByteArray &line : record.lines)
        line = reader.readRawLine();
    return record;
}

} // namespace aos
