// The question statistics of a whole SQLite archive of 100,000 exams of 20 questions drawn
// from a bank of 1,000 (2 million answers), against the floor of the database alone making
// one grouped scan of the answers (per question: answers and right ones) in the same run;
// target: within 3 times the floor. And the analysis's memory: the growth of the peak
// resident set while it runs; target: under 200 MB.
// With --postgres, the same on a throwaway PostgreSQL cluster of the tests' own.
// Usage: bench_analysis [--postgres] [EXAMS]  (100000 by default)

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

constexpr int kBank = 1000;
constexpr int kDrawn = 20;
constexpr int kRuns = 3;

QString question(int k)
{
    return QStringLiteral("Вопрос %1: что делают при проскоке жёсткости за Na-катионитным фильтром?").arg(k);
}

QString options(int k)
{
    return QStringLiteral("[\"Открыть дренаж %1\",\"Закрыть вход %1\",\"Вызвать мастера смены %1\","
                          "\"Ничего не делать %1\"]")
        .arg(k);
}

// The archive's tables filled straight, as many exams would leave them: the analysis reads
// no hash, so none is worked out.
void fillArchive(int exams)
{
    ExamStore store(archiveLocation());
    const QSqlDatabase &db = store.database();
    QRandomGenerator random(20261214);
    SqlTransaction transaction(db);
    QSqlQuery exam = prepare(db, QStringLiteral("INSERT INTO exams (id, uid, host, seat_serial, examinee, examinee_key,"
                                                " position, staff_category, rule_set, log_date, started_at, ended_at,"
                                                " finished, imported, answers, right_answers, grade, prev_hash, hash)"
                                                " VALUES (?, ?, ?, ?, ?, ?, 'аппаратчик ХВО', 'bou',"
                                                " 'Правил техники безопасности', '01.03.2026', ?, ?, 1, 0, ?, ?, ?,"
                                                " '', '')"));
    QSqlQuery answer = prepare(db, QStringLiteral("INSERT INTO answers (exam_id, position, uid, answered_at, time_text,"
                                                  " question, options, option_content, given, correct, mark)"
                                                  " VALUES (?, ?, ?, ?, '10:15:00', ?, ?, 'text', ?, ?, ?)"));
    const qint64 start = QDateTime(QDate(2016, 1, 1), QTime(8, 0)).toMSecsSinceEpoch();
    for (int n = 1; n <= exams; ++n) {
        const double ability = random.generateDouble();
        QList<int> drawn;
        while (drawn.size() < kDrawn) {
            const int k = int(random.bounded(kBank));
            if (!drawn.contains(k))
                drawn << k;
        }
        int right = 0;
        QList<std::pair<int, int>> chosen;
        for (const int k : std::as_const(drawn)) {
            const bool ok = random.generateDouble() < ability * (0.6 + 0.4 * k / kBank);
            chosen.append({k, ok ? 1 : 2 + int(random.bounded(3))});
            right += ok;
        }
        const QString name = QStringLiteral("Работник %1").arg(n % 500);
        const qint64 at = start + qint64(n) * 600'000;
        runPrepared(exam, {n, QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("seat-%1").arg(n % 4),
                           n, name, name.toCaseFolded(), at, at + 900'000, kDrawn, right,
                           QString::number((1000 * right + kDrawn) / (2 * kDrawn) / 100.0, 'f', 2)});
        for (int p = 0; p < kDrawn; ++p) {
            const auto [k, option] = chosen[p];
            const QString optionText = (QStringList{
                QStringLiteral("Открыть дренаж %1"), QStringLiteral("Закрыть вход %1"),
                QStringLiteral("Вызвать мастера смены %1"), QStringLiteral("Ничего не делать %1")})[option - 1]
                                           .arg(k);
            runPrepared(answer, {n, p + 1, QUuid::createUuid().toString(QUuid::WithoutBraces), at + 30'000 * p,
                                 question(k), options(k), optionText, QStringLiteral("[\"Открыть дренаж %1\"]").arg(k),
                                 option == 1 ? QStringLiteral("Верно") : QStringLiteral("Ошибка")});
        }
    }
    transaction.commit();
}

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
    fillArchive(exams);
    std::printf("archive of %d exams, %d answers, filled in %.1f s\n", exams, exams * kDrawn,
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
