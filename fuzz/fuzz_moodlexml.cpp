// The Moodle XML importer: the questions, the pictures it writes beside the bank, the bank.
#include "fuzzsupport.h"

#include "exchange/bankquestions.h"
#include "exchange/moodlexml.h"

#include <QDir>
#include <QFileInfo>

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The pictures of one input do not pile up for the next.
    static const QString bankFolder = QFileInfo(aos::fuzz::scratchFile(nullptr, 0, QStringLiteral("placeholder")))
                                          .path()
                                      + u"/bank";
    QDir(bankFolder).removeRecursively();
    QDir().mkpath(bankFolder);
    aos::fuzz::readExpectingFailures([&] {
        const aos::exchange::ImportResult imported = aos::exchange::fromMoodleXml(aos::fuzz::bytesOf(data, size),
                                                                                  QDir(bankFolder));
        aos::exchange::writePictures(imported.pictures, QDir(bankFolder));
        aos::exchange::unencodableCharacters(imported.questions);
        aos::exchange::bankBytes(imported.questions);
    });
    return 0;
}
