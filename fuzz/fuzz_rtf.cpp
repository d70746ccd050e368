// The RTF reader, laying out what it loads as a rich-text box would.
#include "fuzzsupport.h"

#include "platform/rtfreader.h"

#include <QTextDocument>

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        QTextDocument document;
        document.setTextWidth(600);
        aos::loadWithinLimits(aos::fuzz::bytesOf(data, size), &document);
        document.size(); // the layout
    });
    return 0;
}
