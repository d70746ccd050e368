// The question statistics of a whole SQLite archive of 100,000 exams of 20 questions drawn
// from a bank of 1,000 (2 million answers), against the floor of the database alone making
// one grouped scan of the answers (per question: answers and right ones) in the same run;
// target: within 3 times the floor. And the analysis's memory: the growth of the peak
// resident set while it runs; target: under 200 MB.
// With --postgres, the same on a throwaway PostgreSQL cluster of the tests' own.
// Usage: bench_analysis [--postgres] [EXAMS]  (100000 by default)

#include "analysisarchive.h"
#include "timing.h"

#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "archive/archivelocation.h"
#include "archive/examstore.h"
#include "archive/sqlstatement.h"

#include "throwawaypostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace aos;
using namespace aos::archive;

namespace {

constexpr int kRuns = 3;

// Peak and current resident set of this process, in kB, from /proc.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the peak resident set start again from the current one.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool postgres = arguments.removeAll(QStringLiteral("--postgres")) > 0;
    const int exams = arguments.isEmpty() ? 100'000 : arguments.first().toInt();
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    std::unique_ptr<test::ThrowawayPostgres> server;
    if (postgres) {
        server = std::make_unique<test::ThrowawayPostgres>();
        if (!server->isRunning()) {
            std::printf("no throwaway PostgreSQL server: %s\n", qPrintable(server->failure()));
            return 1;
        }
        QFile settings{QString(kSettingsFile)};
        settings.open(QIODevice::WriteOnly);
        settings.write("host=" + QFile::encodeName(server->socketDirectory())
                       + "\ndatabase=" + server->createDatabase().toUtf8()
                       + "\nuser=" + test::ThrowawayPostgres::user().toUtf8() + '\n');
    }
    std::printf("%s archive\n", postgres ? "PostgreSQL" : "SQLite");

    QElapsedTimer filling;
    filling.start();
    bench::fillArchive(exams);
    std::printf("archive of %d exams, %d answers, filled in %.1f s\n", exams, exams * bench::kDrawn,
                filling.elapsed() / 1000.0);

    // The floor: one grouped scan of the answers by the database alone.
    const qint64 floorBefore = statusKb("VmRSS:");
    resetPeak();
    const double floor = bench::bestMicroseconds(kRuns, [] {
        const ExamStore store(archiveLocation(), OpenMode::MustExist);
        QSqlQuery scan = run(store.database(), QStringLiteral("SELECT question, COUNT(*), SUM(CASE WHEN mark = 'Верно'"
                                                              " THEN 1 ELSE 0 END) FROM answers GROUP BY question"));
        while (scan.next())
            bench::keep(scan.value(1));
    });

    const qint64 floorPeak = statusKb("VmHWM:");
    const qint64 before = statusKb("VmRSS:");
    const bool peakReset = resetPeak();
    analysis::QuestionStatistics statistics;
    const double questions = bench::bestMicroseconds(
        kRuns, [&] { statistics = analysis::questionStatistics(archiveLocation(), {}); });
    const qint64 peak = statusKb("VmHWM:");
    bench::keep(statistics);
    std::printf("questions analysed: %lld, exams %lld\n", qint64(statistics.questions.size()), statistics.exams);

    const double set = bench::bestMicroseconds(kRuns,
                                               [] { bench::keep(analysis::examSetStatistics(archiveLocation(), {})); });

    std::printf("%-40s %10.1f us  %6.1f MB peak growth\n", "grouped scan of the answers (floor)", floor,
                (floorPeak - floorBefore) / 1024.0);
    bench::printRatio("question statistics", questions, floor, 3);
    std::printf("%-40s %10.1f us  %6.2fx floor\n", "exam set statistics", set, set / floor);
    const double growthMb = (peak - before) / 1024.0;
    std::printf("%-40s %10.1f MB  (target < 200 MB: %s)%s\n", "peak memory growth of the analysis", growthMb,
                growthMb < 200 ? "met" : "MISSED", peakReset ? "" : " (peak not reset: an upper bound)");
    return 0;
}
