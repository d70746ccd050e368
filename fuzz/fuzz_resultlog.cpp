// The result log reader and grader.
#include "fuzzsupport.h"

#include "exam/resultlog.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        // The reader opens files by name, so the input is first written to the scratch file.
        const QString file = aos::fuzz::scratchFile(data, size, QStringLiteral("result.txt"));
        const aos::resultlog::Report report = aos::resultlog::readReport(file);
        report.lines();
        // Grades the counts read from the log.
        aos::resultlog::gradeLine(report.counts);
    });
    return 0;
}
