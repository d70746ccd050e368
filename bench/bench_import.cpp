// `aos-archive import` of an old result log, against reading the same file line by line
// in the same run (target: within 10x, and linear: the time an answer stays flat as the log
// grows); and a protocol of an exam with a 10 MB answer written as PDF (budget: 100 MB of
// memory at most, a few seconds).
//
// bench_import [ANSWERS]: the largest log, 1,000,000 answers by default.

#include "samplearchive.h"
#include "timing.h"

#include "archive/archivecommand.h"
#include "archive/logimport.h"
#include "archive/protocol.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace aos;
using namespace aos::archive;

namespace {

ExamHeader header()
{
    return {QStringLiteral("Иванов Иван Иванович"),
            QStringLiteral("аппаратчик ХВО"),
            {},
            {},
            {},
            {},
            QStringLiteral("03.03.2026")};
}

void writeLog(const QString &fileName, qsizetype answers)
{
    QList<ArchivedAnswer> blocks;
    blocks.reserve(answers);
    for (qsizetype k = 1; k <= answers; ++k)
        blocks << bench::sampleArchivedAnswer(int(k));
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(resultLogBytes(header(), blocks));
}

// The floor: every line of the file read as text, as any reader of the log must.
void readLines(const QString &fileName)
{
    TextReader reader(fileName);
    qsizetype characters = 0;
    while (!reader.atEnd())
        characters += reader.readLine().size();
    bench::keep(characters);
}

// The command as the instructor runs it, into a new archive in the working folder.
void importCommand(const QString &fileName)
{
    for (const char *file : {"aos-archive.sqlite", "aos-archive.sqlite-wal", "aos-archive.sqlite-shm"})
        QFile::remove(QLatin1StringView(file));
    QString printed;
    QTextStream out(&printed), err(&printed);
    if (runArchiveCommand({QStringLiteral("import"), fileName}, out, err) != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(printed));
        std::exit(1);
    }
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In a child of its own, so that its peak of memory is its alone.
void protocolOfAHugeAnswer()
{
    const pid_t child = fork();
    if (child == 0) {
        const long before = peakKilobytes();
        ExamRecord exam;
        exam.summary.header = header();
        ArchivedAnswer answer = bench::sampleArchivedAnswer(1);
        answer.logged.answer = QString(10'000'000, u'ж');
        exam.answers << answer;
        double microseconds = bench::bestMicroseconds(1, [&] {
            const std::unique_ptr<QTextDocument> document = protocolDocument({exam}, {});
            bench::keep(protocolPdf(*document));
        });
        std::printf("%-40s %10.1f us  peak memory %ld MB more (budget 100 MB: %s)\n", "protocol PDF, 10 MB answer",
                    microseconds, (peakKilobytes() - before) / 1024,
                    peakKilobytes() - before <= 100 * 1024 ? "met" : "MISSED");
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    const qsizetype largest = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1'000'000;

    protocolOfAHugeAnswer();
    for (const qsizetype answers : {largest / 4, largest / 2, largest}) {
        const QString log = QStringLiteral("result-%1.txt").arg(answers);
        writeLog(log, answers);
        const double floor = bench::bestMicroseconds(3, [&] { readLines(log); });
        // Each the best of three: a write to disk now and then waits on the machine's other work.
        const double parse = bench::bestMicroseconds(3, [&] { bench::keep(importOperations(log, {})); });
        const double import = bench::bestMicroseconds(3, [&] { importCommand(log); });
        const QByteArray what = QByteArray("import of ") + QByteArray::number(answers) + " answers";
        bench::printRatio(what.constData(), import, floor, 10);
        std::printf("%-40s %10.2f us an answer, %.2f of them reading the log\n", "", import / double(answers),
                    parse / double(answers));
        QFile::remove(log);
    }
    return 0;
}
