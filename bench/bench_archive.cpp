// Archiving an answer and closing an exam of 100 questions in the SQLite archive, as the
// running exam does, each against the floor of appending the same bytes to a file and
// flushing them to disk in the same run. Budgets: 5 ms an answer, 50 ms a close.

#include "samplearchive.h"
#include "timing.h"

#include "archive/examarchive.h"
#include "archive/examrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace aos;
using namespace aos::archive;

namespace {

constexpr int kQuestions = 100;
constexpr int kRuns = 9;

ExamHeader header()
{
    return {QStringLiteral("Иванов Иван Иванович"),
            QStringLiteral("аппаратчик ХВО"),
            QStringLiteral("bou"),
            QStringLiteral("Правила техники безопасности"),
            {},
            {},
            {}};
}

// The floor: `bytes` appended to a file and flushed to disk.
void appendFlushed(const QByteArray &bytes)
{
    QFile file(QStringLiteral("floor.txt"));
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.write(bytes);
    file.flush();
    ::fsync(file.handle());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    ExamArchive archive(QStringLiteral("bench-seat"));

    // Each run times the last answer and the close of an exam of 100 questions (the most an
    // answer costs, since every write seals the whole exam again), each right after its
    // floor, so that both meet the disk in the same mood.
    const QByteArray answerBytes = toJson(
        RecordAnswer{QUuid::createUuid(), QUuid::createUuid(), bench::sampleArchivedAnswer(kQuestions)});
    QList<ArchivedAnswer> answers;
    for (int k = 1; k <= kQuestions; ++k)
        answers << bench::sampleArchivedAnswer(k);
    const QByteArray examBytes = resultLogBytes(header(), answers);

    double lastAnswer = 1e300, answerFloor = 1e300, close = 1e300, closeFloor = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const QUuid exam = QUuid::createUuid();
        archive.beginExam(exam, header());
        for (int k = 0; k < kQuestions - 1; ++k)
            archive.recordAnswer(exam, k + 1, answers[k]);
        answerFloor = std::min(answerFloor, bench::bestMicroseconds(1, [&] { appendFlushed(answerBytes); }));
        lastAnswer = std::min(
            lastAnswer, bench::bestMicroseconds(1, [&] { archive.recordAnswer(exam, kQuestions, answers.last()); }));
        closeFloor = std::min(closeFloor, bench::bestMicroseconds(1, [&] { appendFlushed(examBytes); }));
        close = std::min(close, bench::bestMicroseconds(1, [&] { archive.finishExam(exam); }));
    }
    if (archive.hasPending()) {
        std::printf("the archive did not take the writes\n");
        return 1;
    }

    std::printf("floors (append the bytes, flushed to disk): answer %lld bytes %.1f us, exam %lld bytes %.1f us\n",
                static_cast<long long>(answerBytes.size()), answerFloor, static_cast<long long>(examBytes.size()),
                closeFloor);
    bench::printRatio("archive answer 100 of 100 (SQLite)", lastAnswer, answerFloor, 8);
    bench::printBudget(lastAnswer, 5'000);
    bench::printRatio("close an exam of 100 questions (SQLite)", close, closeFloor, 8);
    bench::printBudget(close, 50'000);
    return 0;
}
