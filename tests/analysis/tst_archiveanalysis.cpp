/*
 * Checks the archive analysis end to end against a live archive. Each test writes a few exams with
 * addExams, then reads figures either through the library calls (analyse, staffOverview, the staff
 * settings readers and writers) or through the `stats` command, which runStats runs into in-memory
 * streams. The sample exams are small enough to work every expected figure by hand, so the
 * assertions trace how facility, discrimination, median, pass counts and alpha come out. init sets
 * up a fresh archive for each test and cleanup removes it, and every test runs once for each row
 * that initTestCase_data adds.
 */
#include "analysis/archiveanalysis.h"
#include "analysis/statscommand.h"
#include "archive/archivecommand.h"
#include "archive/archiveschema.h"
#include "support/pdftext.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "analysisfixture.h"
#include "archivebackend.h"
#include "throwawaypostgres.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

#include <cmath>

using namespace aos;
using namespace aos::analysis;
using aos::test::addExams;
using aos::test::marked;
using aos::test::SampleExam;

namespace {

// Rule set given to every exam whose staff category is not "bou"; "bou" exams keep the rule set
// SampleExam starts with.
const QString kOperating = QStringLiteral("Правил технической эксплуатации");

// Builds one finished sample exam that starts at 9:30 on the given day; marks pair each question
// with its mark, and the worked figures below read 1 as a right answer and 0 as a wrong one.
SampleExam exam(const QString &examinee, const QDate &day, const QList<std::pair<QString, int>> &marks,
                const QString &category = QStringLiteral("bou"))
{
    SampleExam sample;
    sample.examinee = examinee;
    sample.start = QDateTime(day, QTime(9, 30));
    sample.staffCategory = category;
    if (category != u"bou")
        sample.ruleSet = kOperating;
    sample.answers = marked(marks);
    return sample;
}

// Four exams on the safety rules and two on the operating rules of "xvo2".
QList<SampleExam> sampleExams()
{
    // Иванов Иван sits twice in "bou", so the six exams come from four examinees; the bou scores
    // are 2, 1, 0 and 3 of 3, and Орлов's two exams score 1 and 2 of 2.
    return {exam("Иванов Иван", {2026, 1, 12}, {{"A", 1}, {"B", 1}, {"C", 0}}),
            exam("Петров Пётр", {2026, 1, 13}, {{"A", 1}, {"B", 0}, {"C", 0}}),
            exam("Сидоров Сидор", {2026, 1, 14}, {{"A", 0}, {"B", 0}, {"C", 0}}),
            exam("Иванов Иван", {2026, 2, 2}, {{"A", 1}, {"B", 1}, {"C", 1}}),
            exam("Орлов Олег", {2026, 2, 3}, {{"P", 1}, {"Q", 0}}, QStringLiteral("xvo2")),
            exam("Орлов Олег", {2026, 2, 4}, {{"P", 1}, {"Q", 1}}, QStringLiteral("xvo2"))};
}

// Result of one run of the stats command: exit status, raw standard output, that output decoded as
// UTF-8, and the error text.
struct Outcome
{
    int status = 0;
    QByteArray bytes;
    QString out; // the bytes after the byte-order mark when there is one
    QString err;
};

// Runs `stats` with the given options through runArchiveCommand, offering statsCommand as the only
// command, and collects both streams in memory.
Outcome runStats(const QStringList &options)
{
    Outcome outcome;
    QByteArray out;
    QTextStream outStream(&out);
    QTextStream errStream(&outcome.err);
    outcome.status = runArchiveCommand(QStringList{"stats"} + options, outStream, errStream, {statsCommand()});
    // QTextStream buffers its writes, so both streams are flushed before their targets are read.
    outStream.flush();
    errStream.flush();
    outcome.bytes = out;
    // EF BB BF is the UTF-8 byte-order mark; out drops it so text compares without it, while bytes
    // keeps it for the tests that check it.
    outcome.out = QString::fromUtf8(out.startsWith("\xEF\xBB\xBF") ? out.mid(3) : out);
    return outcome;
}

} // namespace

// Every test function runs once per global row from initTestCase_data; m_backend and m_directory
// come from BothArchivesTest.
class TestArchiveAnalysis : public aos::test::BothArchivesTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { addArchiveRows(); }
    void initTestCase() { startServer(); }
    void init() { setUpArchive(); }
    void cleanup() { tearDownArchive(); }

    void figuresThroughTheArchive();
    void settingsSharedByEverySeat();
    void anOlderArchiveGainsTheSettings();
    void statsAsCsv();
    void statsOfExamsAndStaff();
    void statsReportAsPdf();
    void statsRefusesWrongUse_data();
    void statsRefusesWrongUse();
};

void TestArchiveAnalysis::figuresThroughTheArchive()
{
    addExams(m_backend->location(), sampleExams());
    // Narrows the figures to the bank ptb.txt, which leaves the four bou exams; the "xvo2" exams
    // answer other questions.
    archive::ExamFilter bou;
    bou.bankFile = QStringLiteral("ptb.txt");
    int steps = 0;
    // Analyses as of 1 March 2026; the progress callback only counts its calls, and the test needs
    // at least one, not a particular number.
    const Analysis analysis = analyse(m_backend->location(), bou, QDate(2026, 3, 1), {},
                                      [&steps](qint64, qint64) { ++steps; });
    QVERIFY(steps > 0);
    QVERIFY(!analysis.stopped);

    // A: marks 1 1 0 1 against rests 1 0 0 2: covariance 0.75 (sums), squares 0.75 and 2.75;
    // the right marks already stand against the highest rests.
    const QuestionStatistics &questions = analysis.questions;
    QCOMPARE(questions.exams, 4);
    QCOMPARE(questions.questions.size(), 3);
    const QuestionFigures &a = questions.questions[0];
    QCOMPARE(a.question.text, QStringLiteral("Вопрос A"));
    QCOMPARE(a.drawn, 4);
    QCOMPARE(a.facility, 0.75);
    // Discrimination is the covariance over the root of the product of squares: 0.75 / sqrt(0.75 ×
    // 2.75) ≈ 0.522, printed as 0.52 in the CSV test.
    QVERIFY(a.discrimination && std::abs(*a.discrimination - 0.75 / std::sqrt(0.75 * 2.75)) < 1e-9);
    QVERIFY(a.efficiency && std::abs(*a.efficiency - 1) < 1e-9);
    // Option 0 is the key, chosen by the three right answers; option 1 took the single wrong one.
    QCOMPARE(a.options[0].chosen, 3);
    QCOMPARE(a.options[1].chosen, 1);

    // Grades 3.33, 1.67, 0.00, 5.00; scores 2 1 0 3; places right 3, 2, 1 of 4.
    const ExamSetFigures &exams = analysis.exams;
    QCOMPARE(exams.exams, 4);
    // Sorted grades 0.00, 1.67, 3.33, 5.00 give the median (1.67 + 3.33) / 2 = 2.5, and only the
    // 5.00 passes.
    QCOMPARE(exams.median, 2.5);
    QCOMPARE(exams.passed, 1);
    // Question variances with an n − 1 divisor: A (1 1 0 1) is 0.25, B (1 0 0 1) is 1/3, C (0 0 0
    // 1) is 0.25; the scores 2 1 0 3 have variance 5/3.
    const double places = 0.25 + 1.0 / 3 + 0.25;
    // With k = 3 questions, k/(k − 1) = 1.5, so alpha = 1.5 × (1 − (5/6)/(5/3)) = 1.5 × 0.5 =
    // 0.75, which the exact comparison below also holds to.
    QVERIFY(exams.alpha && std::abs(*exams.alpha - 1.5 * (1 - places / (5.0 / 3))) < 1e-9);
    QCOMPARE(*exams.alpha, 0.75);

    // Staff holds all four examinees, Орлов of "xvo2" included, though the bank filter left only
    // bou exams in the figures.
    QCOMPARE(analysis.staff.size(), 4);
    QCOMPARE(analysis.settings.size(), 6);
}

void TestArchiveAnalysis::settingsSharedByEverySeat()
{
    addExams(m_backend->location(), sampleExams());
    // Pass marks are kept in hundredths: 450 is the grade 4.50, with a three-month interval, for
    // "xvo2".
    writeStaffSettings(m_backend->location(), {"xvo2", 450, 3});
    // Another seat reads them straight from the archive.
    QCOMPARE(m_backend->value("SELECT pass_mark FROM staff_settings WHERE staff_category = 'xvo2'").toInt(), 450);
    // Overview as of 10 April 2026.
    const QList<StaffRow> rows = staffOverview(m_backend->location(), QDate(2026, 4, 10));
    const auto orlov = std::find_if(rows.cbegin(), rows.cend(),
                                    [](const StaffRow &row) { return row.staffCategory == u"xvo2"; });
    QVERIFY(orlov != rows.cend());
    // 2.50 fails 4.50; 5.00 on 4 February passes, due 3 months on.
    QCOMPARE(orlov->lastPass, QDate(2026, 2, 4));
    QCOMPARE(orlov->due, QDate(2026, 5, 4));
    // 10 April falls before the due day of 4 May, so the status is DueSoon.
    QCOMPARE(orlov->status, StaffStatus::DueSoon);
}

void TestArchiveAnalysis::anOlderArchiveGainsTheSettings()
{
    addExams(m_backend->location(), sampleExams());
    {
        // As the archive stood before the settings: the tables of version 1 alone.
        QSqlDatabase db = archive::openConnection(m_backend->location(), "version1", archive::OpenMode::MustExist);
        QVERIFY(QSqlQuery(db).exec("DROP TABLE staff_settings"));
        QVERIFY(QSqlQuery(db).exec("DROP TABLE attempt_checks"));
        QVERIFY(QSqlQuery(db).exec("DROP TABLE attempts"));
        // Dropping the newer tables and setting version 1 makes the archive look like one written
        // before the settings existed.
        QVERIFY(QSqlQuery(db).exec("UPDATE archive_schema SET version = 1"));
        db.close();
    }
    // Removed only after the block, once db, the last handle to the connection, is out of scope;
    // Qt warns when a connection still in use is removed.
    QSqlDatabase::removeDatabase("version1");
    // Writing settings to the version 1 archive must upgrade it: the settings read back, the
    // schema version is current again, and all six exams survive.
    writeStaffSettings(m_backend->location(), {"bou", 400, 6});
    QCOMPARE(settingsOf(readStaffSettings(m_backend->location()), "bou"), (StaffSettings{"bou", 400, 6}));
    QCOMPARE(m_backend->value("SELECT version FROM archive_schema").toInt(), archive::schema::kVersion);
    QCOMPARE(examSetStatistics(m_backend->location(), {}).exams, 6);
}

void TestArchiveAnalysis::statsAsCsv()
{
    addExams(m_backend->location(), sampleExams());

    // Question figures of the "bou" category as CSV.
    const Outcome outcome = runStats({"--questions", "--csv", "--category", "bou"});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    // The CSV starts with the UTF-8 byte-order mark, separates fields with semicolons and ends
    // each line with CR LF.
    QVERIFY(outcome.bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = outcome.out.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5); // header, three questions, and the empty rest after the last CR LF
    QCOMPARE(lines[0], QStringLiteral("Банк;Вопрос;Выпадал;Верно;Лёгкость, %;Ст. отклонение;Различающая способность;"
                                      "Эффективность, %;Выбор вариантов (* — верный);Замечания;Достоверность"));
    // Вопрос A: drawn 4, right 3, facility 75.0, standard deviation of 1 1 0 1 with an n − 1
    // divisor is 0.50, discrimination 0.52 as worked above; option 1 is the key.
    QCOMPARE(lines[1],
             QStringLiteral("ptb.txt;Вопрос A;4;3;75.0;0.50;0.52;100.0;1*: 3, 2: 1, 3: 0, 4: 0;;мало данных"));
    // lines[3] is Вопрос C: one right answer against three for option 2, so the remark names the
    // wrong option that was chosen more often.
    QCOMPARE(lines[3], QStringLiteral("ptb.txt;Вопрос C;4;1;25.0;0.50;0.52;100.0;1*: 1, 2: 3, 3: 0, 4: 0;"
                                      "Неверный вариант 2 выбирают чаще правильного (3 против 1);мало данных"));

    // To a file, the same bytes.
    QCOMPARE(runStats({"--questions", "--csv", "--category", "bou", "-o", "stats.csv"}).status, 0);
    // Writing with -o gives the same bytes, byte-order mark included.
    QCOMPARE(m_directory->read("stats.csv"), outcome.bytes);
}

void TestArchiveAnalysis::statsOfExamsAndStaff()
{
    QList<SampleExam> exams = sampleExams();
    // A field that begins with = reads as a formula in spreadsheets, so the CSV export below has
    // to neutralise this name.
    exams[1].examinee = QStringLiteral("=HYPERLINK(\"x\")");
    // The overview is as of today: Иванов passed ten days ago.
    const QDate passed = QDate::currentDate().addDays(-10);
    exams[3].start = QDateTime(passed, QTime(9, 30));
    addExams(m_backend->location(), exams);

    // Up to 31 January the moved exam of Иванов and both "xvo2" exams fall outside, leaving the
    // grades 3.33, 1.67 and 0.00: median 1.67, none passed.
    const Outcome set = runStats({"--exams", "--csv", "--to", "2026-01-31"});
    QCOMPARE(set.status, 0);
    QVERIFY(set.out.contains(QStringLiteral("\r\nЭкзаменов;3\r\n")));
    QVERIFY(set.out.contains(QStringLiteral("\r\nМедиана;1.67\r\n")));
    QVERIFY(set.out.contains(QStringLiteral("\r\nСдали;0\r\n")));
    QVERIFY(set.out.contains(QStringLiteral("\r\nДостоверность;мало данных\r\n")));

    // Without --csv the staff table is tab-separated text; its five lines are the header and the
    // four examinees.
    const Outcome staff = runStats({"--staff"});
    QCOMPARE(staff.status, 0);
    const QStringList lines = staff.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Категория\tФ.И.О.\tПоследний экзамен\tОценка\tПоследняя сдача\t"
                                      "Следующая проверка\tСостояние"));
    const QString day = passed.toString(u"yyyy-MM-dd");
    // The expected due day is a year after the pass, so with no settings written the "bou"
    // interval is twelve months.
    const QString due = passed.addMonths(12).toString(u"yyyy-MM-dd");
    QVERIFY2(lines.contains(u"БОУ\tИванов Иван\t" + day + u"\t5.00\t" + day + u'\t' + due + u"\tсдал"),
             qPrintable(staff.out));

    // --name matches the formula name regardless of case; the CSV field gets a leading apostrophe,
    // its quotes are doubled, and the field is quoted as a whole.
    const Outcome guarded = runStats({"--staff", "--csv", "--name", "hyperlink"});
    QVERIFY2(guarded.out.contains(QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")), qPrintable(guarded.out));
}

// The report's part of the chosen figures: on paper, the same numbers the text gives.
void TestArchiveAnalysis::statsReportAsPdf()
{
    addExams(m_backend->location(), sampleExams());

    // PDF of the exam figures up to 31 January, written to report.pdf.
    QCOMPARE(runStats({"--exams", "--pdf", "--to", "2026-01-31", "-o", "report.pdf"}).status, 0);
    const QByteArray pdf = m_directory->read("report.pdf");
    QVERIFY(pdf.startsWith("%PDF"));
    // The text pulled from the PDF is simplified so line breaks and runs of spaces cannot split
    // the phrases searched for.
    const QString text = aos::test::pdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Анализ результатов проверки знаний")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Экзамены: по 31.01.2026")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Экзаменов 3")), qPrintable(text));
    // The report writes the decimal comma, 1,67, where the CSV writes 1.67.
    QVERIFY2(text.contains(QStringLiteral("Медиана 1,67")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Сдали 0 из 3 (0 %)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Мало данных")), qPrintable(text));
    // --exams chooses the figures alone.
    QVERIFY2(!text.contains(QStringLiteral("Персонал")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Вопросы с замечаниями")), qPrintable(text));

    // Without -o the PDF goes to standard output; --questions gives the flagged questions.
    const Outcome questions = runStats({"--questions", "--pdf", "--category", "bou"});
    QCOMPARE(questions.status, 0);
    // With no -o the PDF bytes go to standard output, so bytes is checked, not the decoded text.
    QVERIFY(questions.bytes.startsWith("%PDF"));
    const QString flagged = aos::test::pdfText(questions.bytes).simplified();
    QVERIFY2(flagged.contains(QStringLiteral("Вопросы с замечаниями")), qPrintable(flagged));
    QVERIFY2(flagged.contains(QStringLiteral("Неверный вариант 2 выбирают чаще правильного")), qPrintable(flagged));
    QVERIFY2(!flagged.contains(QStringLiteral("Медиана")), qPrintable(flagged));
}

void TestArchiveAnalysis::statsRefusesWrongUse_data()
{
    // Each row gives a wrong set of options and a piece of the error text expected for them.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing to count") << QStringList{"--csv"} << "не указано, что считать";
    QTest::newRow("two things") << QStringList{"--questions", "--staff"} << "что-то одно";
    QTest::newRow("unknown option") << QStringList{"--questions", "--html"} << "неизвестный параметр --html";
    QTest::newRow("csv and pdf") << QStringList{"--exams", "--csv", "--pdf"} << "--csv или --pdf";
    QTest::newRow("option without value") << QStringList{"--exams", "--category"} << "не указано значение";
    QTest::newRow("not a date") << QStringList{"--exams", "--from", "вчера"} << "не дата: вчера";
}

void TestArchiveAnalysis::statsRefusesWrongUse()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    // An empty archive is enough, as each row fails on its options alone.
    addExams(m_backend->location(), {});
    const Outcome outcome = runStats(options);
    // Status 2 marks wrong use, and nothing may reach standard output.
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    QVERIFY(outcome.out.isEmpty());
}

AOS_TEST_MAIN(TestArchiveAnalysis)

#include "tst_archiveanalysis.moc"
