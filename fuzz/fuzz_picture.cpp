// A picture loader (BMP, ICO, WMF or EMF, by the extension this target is built for) on any
// file.
#include "fuzzsupport.h"

#include "platform/picture.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = aos::fuzz::scratchFile(data, size, QStringLiteral("picture." AOS_FUZZ_EXTENSION));
    aos::fuzz::readExpectingFailures([&] { aos::loadPicture(file); });
    return 0;
}
