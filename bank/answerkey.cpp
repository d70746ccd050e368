/*
 * Reads a question's three-number answer key in two ways: strictly, token by token through a
 * TextReader, or leniently from one line.
 */
#include "bank/answerkey.h"

#include "bank/numbers.h"
#include "platform/apperror.h"
#include "platform/textfile.h"

#include <algorithm>
#include <limits>

namespace aos {
namespace {

int readKeyNumber(TextReader &reader)
{
    const std::optional<QString> token = reader.readToken();
    // Running out of tokens reads as 0, so a short file gives a key with trailing zeros rather
    // than an error.
    if (!token)
        return 0;
    const std::optional<int> number = parseWholeNumber(*token);
    if (!number)
        throw AppError::invalidNumericInput();
    return *number;
}

int clampedToInt(qint64 value)
{
    // Clamping keeps a huge number from wrapping, e.g. 5000000000 becomes 2147483647.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

AnswerKey readAnswerKey(TextReader &reader)
{
    AnswerKey key;
    key.key1 = readKeyNumber(reader);
    key.key2 = readKeyNumber(reader);
    key.key3 = readKeyNumber(reader);
    reader.readRawLine();
    return key;
}

AnswerKey answerKeyFromLine(QStringView line)
{
    int keys[3] = {0, 0, 0};
    int found = 0;
    // Only the first three tokens count; fewer tokens leave zeros in the remaining keys.
    for (QStringView token : line.tokenize(u' ', Qt::SkipEmptyParts)) {
        keys[found] = clampedToInt(toNumber(token));
        if (++found == 3)
            break;
    }
    return AnswerKey{keys[0], keys[1], keys[2]};
}

} // namespace aos
