// The answer-key and number parsers on any line.
#include "fuzzsupport.h"

#include "bank/answerkey.h"
#include "bank/numbers.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        const QByteArray bytes = aos::fuzz::bytesOf(data, size);
        // The same bytes take two routes: decoded as cp1251 text for the single-line parsers, and
        // raw into a TextReader for readAnswerKey.
        const QString text = aos::cp1251::decode(bytes);
        aos::toNumber(text);
        aos::parseWholeNumber(text);
        // Results are dropped; only an AppError thrown here counts as an expected outcome.
        aos::answerKeyFromLine(text);
        aos::TextReader reader = aos::TextReader::fromBytes(bytes);
        aos::readAnswerKey(reader);
    });
    return 0;
}
