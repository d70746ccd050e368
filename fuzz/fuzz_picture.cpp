// A picture loader (BMP, ICO, WMF or EMF, by the extension this target is built for) on any
// file.
#include "fuzzsupport.h"

#include "platform/apperror.h"
#include "platform/picture.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = aos::fuzz::scratchFile(data, size, QStringLiteral("picture." AOS_FUZZ_EXTENSION));
    try {
        aos::loadPicture(file);
    } catch (const aos::AppError &) {
        // a damaged picture is the open-file error, as it should be
    }
    return 0;
}
