// Grading and showing a result log of 5,000 answer blocks in the results window, against the
// floor of reading the log's bytes in the same run.

#include "timing.h"

#include "control/resultswindow.h"
#include "exam/examfiles.h"
#include "exam/resultlog.h"
#include "platform/safefile.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace aos;

namespace {

// Every 7th block has two correct options. Every block whose number is a multiple of 3 gives the
// other answer and the other verdict, so k = 21 has both.
constexpr int kBlocks = 5'000;
constexpr int kRuns = 10;

// The log is started with its header, and then all blocks go to disk in one append of their
// collected lines.
void writeLog()
{
    examfiles::startResultLog(QStringLiteral("Иванов Иван Иванович"), QStringLiteral("аппаратчик ХВО"));
    TextLines log;
    for (int k = 1; k <= kBlocks; ++k) {
        const QStringList correct = k % 7 == 0
                                        ? QStringList{QStringLiteral("Открыть дренаж"), QStringLiteral("Закрыть вход")}
                                        : QStringList{QStringLiteral("Открыть дренаж")};
        const examfiles::AnswerBlock block{
            QStringLiteral("10:15:00"),
            QStringLiteral("Вопрос %1: что делают при проскоке жёсткости за Na-катионитным фильтром?").arg(k),
            k % 3 ? QStringLiteral("Открыть дренаж") : QStringLiteral("Ничего"), correct,
            k % 3 ? QStringLiteral("Верно") : QStringLiteral("Ошибка")};
        for (const QString &line : examfiles::answerBlockLines(block))
            log.add(line);
    }
    // A single append keeps the setup cost out of every timing below.
    safefile::Append(QString(examfiles::kResultLog), log.bytes());
}

QByteArray readBytes()
{
    QFile file{QString(examfiles::kResultLog)};
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    writeLog();

    // The floor is only reading the bytes, which any grading must do first.
    const double floor = bench::bestMicroseconds(kRuns, [] { bench::keep(readBytes()); });
    const double grade = bench::bestMicroseconds(
        kRuns, [] { bench::keep(resultlog::readReport(QString(examfiles::kResultLog))); });
    // The results window is made once at start-up, hidden, like every window; showing a log
    // fills it.
    ResultsWindow results;
    // The same window is filled again on every run, so its construction is outside the timing.
    const double gradeAndShow = bench::bestMicroseconds(kRuns, [&results] {
        results.showReport(resultlog::readReport(QString(examfiles::kResultLog)));
        bench::keep(results);
    });

    std::printf("result log of %d blocks, %lld bytes; floor (read the bytes) %.1f us\n", kBlocks,
                static_cast<long long>(QFile(QString(examfiles::kResultLog)).size()), floor);
    bench::printRatio("grade the log", grade, floor, 5);
    bench::printRatio("grade and show it in the results window", gradeAndShow, floor, 5);
    return 0;
}
