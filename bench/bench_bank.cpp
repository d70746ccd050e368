// Listing a 10,000-question bank and reading its last record by place, each against the
// floor of reading the same file's bytes and splitting them into lines.

#include "samplebank.h"
#include "timing.h"

#include "bank/questionbank.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

using namespace aos;

namespace {

constexpr int kQuestions = 10'000;
constexpr int kRuns = 30;

// The floor: the file's bytes read and cut at every line end, without copying the lines.
std::vector<QByteArrayView> readAndSplit(const QString &fileName, QByteArray &content)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    content = file.readAll();
    std::vector<QByteArrayView> lines;
    const char *position = content.constData();
    const char *end = position + content.size();
    while (position < end) {
        const auto *cr = static_cast<const char *>(std::memchr(position, '\r', size_t(end - position)));
        const char *lineEnd = cr ? cr : end;
        lines.emplace_back(position, lineEnd - position);
        position = lineEnd + (lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("bank.txt"));
    bench::writeSampleBank(fileName, kQuestions, u"Basic_Dialog6", 6);
    const QuestionBank bank(fileName);

    const double floor = bench::bestMicroseconds(kRuns, [&] {
        QByteArray content;
        bench::keep(readAndSplit(fileName, content));
    });
    const double listing = bench::bestMicroseconds(kRuns, [&] { bench::keep(bank.questionTexts()); });
    const double lastRecord = bench::bestMicroseconds(kRuns, [&] { bench::keep(bank.rawRecord(kQuestions)); });

    std::printf("bank of %d questions, %lld bytes; floor (read + split lines) %.1f us\n", kQuestions,
                static_cast<long long>(QFile(fileName).size()), floor);
    bench::printRatio("(a) list question texts", listing, floor, 3);
    bench::printRatio("(b) read last record by place", lastRecord, floor, 3);
    return 0;
}
