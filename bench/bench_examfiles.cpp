// Drawing 5,000 questions of a 10,000-question bank into the exam question file, and
// removing the record at place 2,500 of a 5,000-record exam question file, each against the
// floor of copying the same bytes to a new file with the same care (written in full and
// flushed to disk) in the same run.

#include "samplebank.h"
#include "timing.h"

#include "exam/examfiles.h"
#include "exam/questiondraw.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace aos;

namespace {

constexpr int kBankQuestions = 10'000;
constexpr int kDrawn = 5'000;
constexpr int kRemovedPlace = 2'500;
constexpr int kRuns = 15;

// The floor: the bytes of `from` read and written to `to`, flushed to disk.
void copyBytes(const QString &from, const QString &to)
{
    QFile source(from);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    QFile target(to);
    target.open(QIODevice::WriteOnly | QIODevice::Truncate);
    target.write(bytes);
    target.flush();
    ::fsync(target.handle());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    bench::writeSampleBank(QStringLiteral("bank.txt"), kBankQuestions, u"Basic_Dialog4", 4);

    QRandomGenerator random(2026);
    const QList<qint64> drawn = drawQuestions(kBankQuestions, kDrawn, random);

    const double drawFloor = bench::bestMicroseconds(kRuns, [] { copyBytes("bank.txt", "copy.txt"); });
    const double draw = bench::bestMicroseconds(kRuns, [&] {
        QRandomGenerator seeded(2026);
        bench::keep(drawQuestions(kBankQuestions, kDrawn, seeded));
        examfiles::createExamQuestions(QStringLiteral("bank.txt"), drawn);
    });
    std::printf("exam question file of %d records: %lld bytes\n", kDrawn,
                static_cast<long long>(QFile("control.txt").size()));

    QFile::copy("control.txt", "full-control.txt");
    const double removeFloor = bench::bestMicroseconds(kRuns, [] { copyBytes("full-control.txt", "copy.txt"); });
    double remove = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove("control.txt");
        QFile::copy("full-control.txt", "control.txt");
        remove = std::min(remove, bench::bestMicroseconds(1, [] { examfiles::removeExamQuestion(kRemovedPlace); }));
    }

    std::printf("floors (copy the bytes, flushed to disk): bank %.1f us, exam file %.1f us\n", drawFloor, removeFloor);
    bench::printRatio("draw 5,000 of 10,000 into control.txt", draw, drawFloor, 3);
    bench::printRatio("remove place 2,500 of 5,000", remove, removeFloor, 3);
    return 0;
}
