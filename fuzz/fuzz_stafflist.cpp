// The staff list reader, and the checker of staff lists.
#include "fuzzsupport.h"

#include "bank/bankcheck.h"
#include "exam/examfiles.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        const QString file = aos::fuzz::scratchFile(data, size, QStringLiteral("bou_surname.txt"));
        aos::examfiles::loadStaffList(file);
        aos::bankcheck::checkFile(file, aos::bankcheck::FileKind::StaffList);
    });
    return 0;
}
