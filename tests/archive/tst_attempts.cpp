/*
 * Tests that attempts at schematic exercises survive the round trip into the archive and back, on
 * each row `addArchiveRows` adds. `sampleAttempt` builds a record. `archiveAttempt` stores it, and
 * an `ExamStore` opened at `m_backend->location()` reads, filters, counts and checks it. The same
 * stored records feed the grading table and the printed protocol. The fixture gives each test a
 * fresh archive, so every count starts at zero.
 */
#include "archive/archiveschema.h"
#include "archive/attemptarchiving.h"
#include "archive/attemptprotocol.h"
#include "archive/examstore.h"
#include "archive/protocol.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/testmain.h"

#include "archivebackend.h"
#include "throwawaypostgres.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

using namespace aos;
using namespace aos::archive;

namespace {

// Every date in these tests is built from this one moment, 5 March 2026 at 9:00, including the
// filter rows' day bounds.
const QDateTime kStart(QDate(2026, 3, 5), QTime(9, 0));

// An attempt at a three-stage exercise: the first stage right away, the second at the third
// check, the third never when `finished` is false.
AttemptRecord sampleAttempt(const QString &trainee, const QDateTime &start = kStart, bool finished = true)
{
    AttemptRecord attempt;
    AttemptSummary &summary = attempt.summary;
    summary.uid = QUuid::createUuid();
    summary.trainee = trainee;
    summary.exercise = QStringLiteral("h-cation.json");
    summary.exerciseTitle = QStringLiteral("Н-катионитовый фильтр");
    summary.mode = QStringLiteral("Регенерация серной кислотой");
    summary.graded = true;
    summary.host = QStringLiteral("seat-a");
    summary.startedAt = start;
    summary.stages = 3;
    const QString stage1 = QStringLiteral("Отключение фильтра");
    const QString stage2 = QStringLiteral("Пропуск кислоты");
    // Stage 1 passes on its first check. Stage 2 fails twice before passing at +200 s, so it is
    // the only stage that is not passed first time. The failing checks carry three messages
    // between them, but the attempt is expected to count two errors.
    attempt.checks = {
        {1, stage1, true, {}, start.addSecs(60)},
        {2,
         stage2,
         false,
         {QStringLiteral("Не открыт вентиль 5"), QStringLiteral("Открыт вентиль 1")},
         start.addSecs(120)},
        {2, stage2, false, {QStringLiteral("Не открыт вентиль 5")}, start.addSecs(150)},
        {2, stage2, true, {}, start.addSecs(200)},
    };
    // The finishing check comes at +754 s, which is 12 × 60 + 34. The protocol test looks for this
    // as "12 мин 34 с".
    if (finished)
        attempt.checks.append({3, QStringLiteral("Отмывка"), true, {}, start.addSecs(754)});
    // Called only after every check is appended, so whatever it derives from the checks includes
    // the finishing check when there is one.
    summarise(attempt);
    return attempt;
}

// Only blanks and tabs are collapsed. Form feeds are left alone, so splitting the text into pages
// on '\f' still works afterwards.
QString simplified(const QString &text)
{
    return QString(text).replace(QRegularExpression("[ \\t]+"), " ");
}

} // namespace

// Attempts at exercises in the archive, on both kinds of it, and their protocols.
class TestAttempts : public aos::test::BothArchivesTest
{
    Q_OBJECT

private Q_SLOTS:
    // Each row added here runs every test below once more, against another kind of archive.
    void initTestCase_data() { addArchiveRows(); }
    void initTestCase() { startServer(); }
    void init() { setUpArchive(); }
    void cleanup() { tearDownArchive(); }

    void keepsAnAttemptWithEveryCheck();
    void findsAttemptsByTheArchiveFilter_data();
    void findsAttemptsByTheArchiveFilter();
    void bringsAnArchiveOfTheFirstVersionUpToDate();
    void tellsWhenTheArchiveCannotTakeIt();
    void gradesByStagesPassedFirstTime_data();
    void gradesByStagesPassedFirstTime();
    void printsAnAttemptAsAProtocol();
};

void TestAttempts::keepsAnAttemptWithEveryCheck()
{
    const AttemptRecord attempt = sampleAttempt(QStringLiteral("Ёлкин Пётр"));
    const qint64 id = archiveAttempt(attempt);
    // The second call carries the same uid, so it must return the first id; the count of 1 below
    // confirms no second row was made.
    QCOMPARE(archiveAttempt(attempt), id); // sent twice, kept once

    const ExamStore store(m_backend->location());
    QCOMPARE(store.countAttempts({}), 1);
    const AttemptRecord read = *store.readAttempt(id);
    QCOMPARE(read.checks, attempt.checks);
    const AttemptSummary &summary = read.summary;
    QCOMPARE(summary.trainee, attempt.summary.trainee);
    QCOMPARE(summary.exercise, attempt.summary.exercise);
    QCOMPARE(summary.exerciseTitle, attempt.summary.exerciseTitle);
    QCOMPARE(summary.mode, attempt.summary.mode);
    QCOMPARE(summary.host, QStringLiteral("seat-a"));
    QCOMPARE(summary.startedAt, kStart);
    // The end time is the time of the last check, kStart + 754 s.
    QCOMPARE(summary.endedAt, kStart.addSecs(754));
    QCOMPARE(summary.stages, 3);
    QCOMPARE(summary.stagesPassed, 3);
    // Stages 1 and 3 pass on their first check; stage 2 passes only on its third, giving 2.
    QCOMPARE(summary.passedFirstTime, 2);
    QCOMPARE(summary.errors, 2);
    // Two of three stages passed first time, with two errors. This matches the "two stages checked
    // again" row of the grading table.
    QCOMPARE(summary.grade, QStringLiteral("удовлетворительно"));
    QVERIFY(summary.graded);
    // One past the only stored id finds nothing: the result is dereferenced elsewhere but tested
    // for emptiness here.
    QVERIFY(!store.readAttempt(id + 1));
    // The exams' chains know nothing of attempts.
    QVERIFY(store.verify().breaks.isEmpty());
    // Storing an attempt must create no exam row either.
    QCOMPARE(store.countExams({}), 0);
}

void TestAttempts::findsAttemptsByTheArchiveFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("found");
    // The trainees are stored a day apart from kStart (Иванов_Иван on the 5th, Петрова on the 6th,
    // Ёлкин on the 7th), and every list is expected latest first.
    QTest::newRow("everyone, latest first")
        << QString() << QDate() << QDate() << QStringList{"Ёлкин Пётр", "Петрова Анна", "Иванов_Иван"};
    // Upper-case "ЁЛК" must still match "Ёлкин", so case folding must cover Ё as well.
    QTest::newRow("a part of the name, in any case") << "ЁЛК" << QDate() << QDate() << QStringList{"Ёлкин Пётр"};
    // An underscore matches only a literal underscore, not LIKE's any-single-character wildcard,
    // so just Иванов_Иван is found.
    QTest::newRow("LIKE's wildcards taken as they are") << "_" << QDate() << QDate() << QStringList{"Иванов_Иван"};
    QTest::newRow("from a day") << QString() << QDate(2026, 3, 6) << QDate()
                                << QStringList{"Ёлкин Пётр", "Петрова Анна"};
    // The upper bound is a whole day: Петрова, stored at 9:00 on the 6th, is still found.
    QTest::newRow("up to a day, included")
        << QString() << QDate() << QDate(2026, 3, 6) << QStringList{"Петрова Анна", "Иванов_Иван"};
}

void TestAttempts::findsAttemptsByTheArchiveFilter()
{
    QFETCH(QString, name);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, found);
    archiveAttempt(sampleAttempt(QStringLiteral("Иванов_Иван"), kStart));
    archiveAttempt(sampleAttempt(QStringLiteral("Петрова Анна"), kStart.addDays(1)));
    archiveAttempt(sampleAttempt(QStringLiteral("Ёлкин Пётр"), kStart.addDays(2)));

    const ExamStore store(m_backend->location());
    ExamFilter filter;
    filter.name = name;
    filter.from = from;
    filter.to = to;
    QStringList trainees;
    for (const AttemptSummary &attempt : store.listAttempts(filter, 0, 10))
        trainees << attempt.trainee;
    QCOMPARE(trainees, found);
    QCOMPARE(store.countAttempts(filter), found.size());
    // Page by page.
    if (found.size() > 1)
        QCOMPARE(store.listAttempts(filter, 1, 1).constFirst().trainee, found[1]);
}

void TestAttempts::bringsAnArchiveOfTheFirstVersionUpToDate()
{
    {
        // Opening the store creates the archive at the current schema. The scope closes it again
        // before the tables are tampered with.
        const ExamStore created(m_backend->location());
    }
    // An archive as the program wrote before it kept attempts or staff settings.
    m_backend->tamper("DROP TABLE attempt_checks");
    m_backend->tamper("DROP TABLE attempts");
    m_backend->tamper("DROP TABLE staff_settings");
    m_backend->tamper("UPDATE archive_schema SET version = 1");

    const qint64 id = archiveAttempt(sampleAttempt(QStringLiteral("Петрова Анна")));
    QCOMPARE(m_backend->value("SELECT version FROM archive_schema").toInt(), archive::schema::kVersion);
    // Five checks come back: the four of stages 1 and 2, plus the finishing one, so the upgraded
    // tables take every check.
    QCOMPARE(ExamStore(m_backend->location()).readAttempt(id)->checks.size(), 5);
}

void TestAttempts::tellsWhenTheArchiveCannotTakeIt()
{
    {
        const ExamStore created(m_backend->location());
    }
    m_backend->makeUnreachable();
    // The failure text is captured while the archive cannot be reached, then reachability is
    // restored before any assertion, so the count below can read the archive.
    const QString failure = test::failureOf([] { archiveAttempt(sampleAttempt(QStringLiteral("Петрова Анна"))); });
    m_backend->makeReachable();
    QVERIFY2(failure.contains(u"архив", Qt::CaseInsensitive), qPrintable(failure));
    // The failed attempt must leave nothing behind, not even a partial row.
    QCOMPARE(ExamStore(m_backend->location()).countAttempts({}), 0);
}

void TestAttempts::gradesByStagesPassedFirstTime_data()
{
    QTest::addColumn<int>("passedFirstTime");
    QTest::addColumn<int>("stagesPassed");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("grade");
    // With four stages, the same three stages passed first time drop from "хорошо" to
    // "удовлетворительно" when the errors go from one to two. Any stage never passed gives
    // "неудовлетворительно" whatever else holds.
    QTest::newRow("every stage at once") << 4 << 4 << 0 << "отлично";
    QTest::newRow("one error") << 3 << 4 << 1 << "хорошо";
    QTest::newRow("two errors on one stage") << 3 << 4 << 2 << "удовлетворительно";
    QTest::newRow("two stages checked again") << 2 << 4 << 2 << "удовлетворительно";
    QTest::newRow("a stage never passed") << 3 << 3 << 0 << "неудовлетворительно";
}

void TestAttempts::gradesByStagesPassedFirstTime()
{
    QFETCH(int, passedFirstTime);
    QFETCH(int, stagesPassed);
    QFETCH(int, errors);
    QFETCH(QString, grade);
    AttemptSummary summary;
    summary.stages = 4;
    summary.stagesPassed = stagesPassed;
    summary.passedFirstTime = passedFirstTime;
    summary.errors = errors;
    QCOMPARE(attemptGrade(summary), grade);
}

void TestAttempts::printsAnAttemptAsAProtocol()
{
    const qint64 id = archiveAttempt(sampleAttempt(QStringLiteral("Ёлкин Пётр")));
    // Without its finishing check this attempt ends with two of three stages passed.
    const qint64 unfinished = archiveAttempt(sampleAttempt(QStringLiteral("Петрова Анна"), kStart, false));
    const ExamStore store(m_backend->location());
    const std::unique_ptr<QTextDocument> document = attemptProtocolDocument(
        {*store.readAttempt(id), *store.readAttempt(unfinished)}, QStringLiteral("Химический цех ТЭЦ-2"));
    // The PDF text is turned into pages: runs of blanks are made single, and the text is split on
    // form feeds. Each attempt is expected on a page of its own.
    const QStringList pages = simplified(test::pdfText(protocolPdf(*document))).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    for (const QString &part :
         {QStringLiteral("Химический цех ТЭЦ-2"), QStringLiteral("ПРОТОКОЛ № У-%1").arg(id),
          QStringLiteral("проверки навыков на схеме"), QStringLiteral("Ёлкин Пётр"),
          QStringLiteral("Н-катионитовый фильтр"), QStringLiteral("Регенерация серной кислотой"),
          QStringLiteral("05.03.2026"), QStringLiteral("12 мин 34 с"), QStringLiteral("Не открыт вентиль 5"),
          QStringLiteral("Открыт вентиль 1"), QStringLiteral("2. Пропуск кислоты"), QStringLiteral("3. Отмывка"),
          QStringLiteral("с первой проверки: 2"), QStringLiteral("ошибок: 2"),
          QStringLiteral("Оценка: удовлетворительно"), QStringLiteral("Председатель комиссии")}) {
        QVERIFY2(pages[0].contains(part), qPrintable(part + u"\n" + pages[0]));
    }
    // The unfinished attempt says how far it got instead of giving a passing grade.
    QVERIFY(pages[1].contains(u"Упражнение не завершено: пройдено этапов 2 из 3"));
    QVERIFY(pages[1].contains(u"Оценка: неудовлетворительно"));
}

AOS_TEST_MAIN(TestAttempts)
#include "tst_attempts.moc"
