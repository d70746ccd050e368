// The question bank reader and lister, and the bank checker, on any bank file.
#include "fuzzsupport.h"

#include "bank/bankcheck.h"
#include "bank/questionbank.h"

AOS_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    aos::fuzz::readExpectingFailures([&] {
        const QString file = aos::fuzz::scratchFile(data, size, QStringLiteral("bank.txt"));
        const aos::QuestionBank bank(file);
        const aos::QuestionBank::Listing listing = bank.questionTexts();
        for (qint64 place : {qint64(1), listing.count, qint64(listing.texts.size()), qint64(listing.texts.size()) + 1})
            bank.rawRecord(place);
        aos::bankcheck::checkFile(file, aos::bankcheck::FileKind::ExamBank);
    });
    return 0;
}
