// The GIFT importer, and the bank it makes.
#include "fuzzsupport.h"

#include "exchange/bankquestions.h"
#include "exchange/codepagefit.h"
#include "exchange/gift.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        // Bytes that are not valid UTF-8 still reach the importer, as replacement characters.
        aos::exchange::ImportResult imported = aos::exchange::fromGift(
            QString::fromUtf8(aos::fuzz::bytesOf(data, size)));
        // imported is not const because it is passed to fitToCodePage before bankBytes reads its
        // questions.
        aos::exchange::fitToCodePage(imported, true);
        aos::exchange::bankBytes(imported.questions);
    });
    return 0;
}
