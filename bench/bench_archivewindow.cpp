// The archive window opening on 100,000 exams and sorting them by name, against the floor
// of the database alone counting them and sorting them for the first page in the same run;
// and the protocol of an exam of 100 questions written as PDF, against the floor of
// QPdfWriter writing the same text plain. Budgets: 300 ms to open and sort, 1 s a protocol.

#include "samplearchive.h"
#include "timing.h"

#include "archive/examstore.h"
#include "archive/protocol.h"
#include "archivewindow/archivewindow.h"
#include "archivewindow/examlistmodel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace aos;
using namespace aos::archive;

namespace {

// The single answer time stamped on every sampled answer, both in the filled archive and in the
// long exam.
const QDateTime kAnsweredAt(QDate(2026, 3, 5), QTime(10, 15));

// The window's model must report exactly this many exams after each run, or the benchmark exits
// with 1.
constexpr int kExams = 100'000;
constexpr int kQuestions = 100;
// Every figure is the best (smallest) of this many runs, for the floors and for the window alike.
constexpr int kRuns = 5;

// The header takes surname n % 6 and suffix n % 997; 6 and 997 share no factor, so 100,000 exams
// get 5,982 distinct names. Many exams therefore tie on name.
const QString kNames[] = {QStringLiteral("Иванов"), QStringLiteral("Петров"),  QStringLiteral("Сидоренко"),
                          QStringLiteral("Ёлкин"),  QStringLiteral("Абрамов"), QStringLiteral("Кузнецов")};

// Exam n starts 3,000 s after exam n - 1, so n = 99,999 starts about 3e8 s after the first. The
// date text is that start's own date in dd.MM.yyyy form. For example, n = 7 gives surname 1,
// suffix 7 and "seat-3".
ExamHeader header(int n)
{
    const QDateTime start = QDateTime(QDate(2010, 1, 1), QTime(8, 0)).addSecs(qint64(n) * 3000);
    return {kNames[n % 6] + QStringLiteral(" Иван Петрович %1").arg(n % 997),
            QStringLiteral("аппаратчик ХВО"),
            QStringLiteral("bou"),
            QStringLiteral("Правила техники безопасности"),
            QStringLiteral("seat-%1").arg(n % 4),
            start,
            start.date().toString(u"dd.MM.yyyy")};
}

// The archive of the working directory filled with `kExams` exams of two answers each.
void fillArchive()
{
    // Every apply call writes one batch into the store at archiveLocation(), inside the temporary
    // working directory that main sets first.
    ExamStore store(archiveLocation());
    QList<ArchiveOperation> batch;
    // Each exam adds four operations: begin, two answers and finish. A 4,000-operation batch
    // therefore holds 1,000 exams, and 100 batches fill the archive. The final apply gets whatever
    // is left over, which is an empty list when kExams is a multiple of 1,000.
    for (int n = 0; n < kExams; ++n) {
        const QUuid exam = QUuid::createUuid();
        batch << BeginExam{exam, header(n)};
        for (int k = 1; k <= 2; ++k)
            batch << RecordAnswer{exam, QUuid::createUuid(), bench::sampleArchivedAnswer(k + n % 3, kAnsweredAt)};
        // header(n) is called again only to reuse the same start; each exam finishes 900 s after
        // it began.
        batch << FinishExam{exam, header(n).startedAt.addSecs(900)};
        if (batch.size() >= 4000) {
            store.apply(batch);
            batch.clear();
        }
    }
    store.apply(batch);
}

// The long exam is built in memory only and never enters the store. It has kQuestions answers and
// ends 4,200 s after its start.
ExamRecord longExam()
{
    ExamRecord exam;
    exam.summary.id = 4711;
    exam.summary.header = header(7);
    for (int k = 1; k <= kQuestions; ++k)
        exam.answers << bench::sampleArchivedAnswer(k, kAnsweredAt);
    exam.summary.endedAt = exam.summary.header.startedAt.addSecs(3600 + 600);
    exam.summary.finished = true;
    // counts must be filled before the next line, since gradeOf reads only these counts.
    exam.summary.counts = countAnswers(exam.summary.header, exam.answers);
    exam.summary.grade = gradeOf(exam.summary.counts);
    return exam;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the window be created and painted without a display, unless the
    // caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir directory;
    // Setting the temporary directory as current sends the archive, and the SQLite file the floor
    // opens, into it; both vanish with the directory.
    QDir::setCurrent(directory.path());

    QElapsedTimer filling;
    filling.start();
    fillArchive();
    std::printf("archive of %d exams filled in %.1f s\n", kExams, filling.elapsed() / 1000.0);

    // The floor: the database alone counts the exams and sorts them by name for the first
    // page, as the window has it do.
    const double floor = bench::bestMicroseconds(kRuns, [] {
        // A named connection stays apart from whatever connection the window uses. It is removed
        // only after the handle is reset below, because Qt warns when a connection still in use is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(QString(kSqliteFile));
        db.open();
        {
            QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM exams"), db);
            count.next();
            bench::keep(count.value(0));
            // The first page is 200 rows, with ties on examinee_key broken by id. With only 5,982
            // distinct names, this tie-break decides most of the order.
            QSqlQuery page(QStringLiteral("SELECT id, examinee, position, staff_category, started_at, answers, "
                                          "right_answers, grade, finished FROM exams ORDER BY examinee_key, id "
                                          "LIMIT 200"),
                           db);
            while (page.next())
                bench::keep(page.value(1));
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("floor"));
    });

    // The huge start values let the first run's figures replace them through std::min.
    double open = 1e300, sort = 1e300, verification = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The open time covers constructing the window, showing it and one turn of the event loop.
        ArchiveWindow window;
        window.show();
        QCoreApplication::processEvents();
        const double opened = double(timer.nsecsElapsed()) / 1000;
        window.examTable->sortByColumn(ExamListModel::Examinee, Qt::AscendingOrder);
        // The synchronous repaint makes the re-sorted first page actually drawn inside the
        // measured time.
        window.examTable->viewport()->repaint();
        const double sorted = double(timer.nsecsElapsed()) / 1000;
        // Verification is read from the same timer start, so it includes opening and sorting. It
        // is reported, but it is not held to either budget.
        window.waitForVerification();
        verification = std::min(verification, double(timer.nsecsElapsed()) / 1000);
        open = std::min(open, opened);
        sort = std::min(sort, sorted);
        if (window.model()->totalCount() != kExams) {
            std::printf("the window lists %lld exams, not %d\n", window.model()->totalCount(), kExams);
            return 1;
        }
    }
    std::printf("floor (SQL count and first page by name, %d exams): %.1f us\n", kExams, floor);
    bench::printRatio("archive window opened", open, floor, 10);
    bench::printRatio("archive window opened and sorted by name", sort, floor, 10);
    // 300,000 us is the 300 ms budget for opening and sorting together.
    bench::printBudget(sort, 300'000);
    std::printf("%-40s %10.1f us  (in the background, the list usable meanwhile)\n", "chain check done", verification);

    // A protocol of 100 questions.
    const ExamRecord exam = longExam();
    // The floor writes the protocol's own text without its formatting, so both timings set the
    // same characters.
    const QString plainText = protocolDocument({exam}, QStringLiteral("Химический цех"))->toPlainText();
    const double pdfFloor = bench::bestMicroseconds(kRuns, [&] {
        QTextDocument document;
        document.setPlainText(plainText);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // A4 portrait with no margins at 300 dpi.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(300);
        document.print(&writer);
        bench::keep(buffer.size());
    });
    qsizetype pdfSize = 0;
    // The time covers building the protocol document as well as writing its PDF; pdfSize keeps the
    // last run's size.
    const double protocol = bench::bestMicroseconds(kRuns, [&] {
        const std::unique_ptr<QTextDocument> document = protocolDocument({exam}, QStringLiteral("Химический цех"));
        pdfSize = protocolPdf(*document).size();
    });
    std::printf("floor (QPdfWriter, the same text plain): %.1f us\n", pdfFloor);
    bench::printRatio("protocol of 100 questions as PDF", protocol, pdfFloor, 10);
    bench::printBudget(protocol, 1'000'000);
    // The empty label only aligns the size under the figures above it.
    std::printf("%-40s %10lld bytes\n", "", static_cast<long long>(pdfSize));
    return 0;
}
