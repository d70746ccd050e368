#include "archive/examarchive.h"
#include "archive/examstore.h"
#include "support/bankfixture.h"
#include "support/faultinjection.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "archivebackend.h"
#include "sampleexam.h"
#include "throwawaypostgres.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::ArchiveBackend;
using aos::test::examHeader;
using aos::test::numberedRecord;
using aos::test::WorkingDirectory;

namespace {

const QString kSeat = QStringLiteral("seat-a");

QStringList questionsOf(const ExamRecord &exam)
{
    QStringList questions;
    for (const ArchivedAnswer &answer : exam.answers)
        questions << answer.logged.question;
    return questions;
}

std::optional<ExamRecord> archived(const QUuid &exam)
{
    const ExamStore store(archiveLocation());
    const std::optional<qint64> id = store.findExam(exam);
    return id ? store.readExam(*id) : std::nullopt;
}

} // namespace

class TestArchiveQueue : public aos::test::BothArchivesTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void goesOnWithoutTheArchiveAndTellsOnce();
    void sendsTheQueueFirstWhenTheArchiveIsBack();
    void leavesTheArchiveAloneWithinTheRetryInterval();
    void holdsWritesInMemoryWhenTheQueueFailsToo();
    void reportsADamagedArchiveFile();
    void findsTheExamABrokenOffRunLeft_data();
    void findsTheExamABrokenOffRunLeft();
};

void TestArchiveQueue::initTestCase_data()
{
    addArchiveRows();
}

void TestArchiveQueue::initTestCase()
{
    startServer();
}

void TestArchiveQueue::init()
{
    setUpArchive();
    if (!m_backend)
        return;
    // The archive exists before it becomes unreachable.
    const ExamStore created(archiveLocation());
}

void TestArchiveQueue::cleanup()
{
    tearDownArchive();
}

void TestArchiveQueue::goesOnWithoutTheArchiveAndTellsOnce()
{
    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    QSignalSpy caughtUp(&archive, &ExamArchive::caughtUp);

    m_backend->makeUnreachable();
    const QUuid exam = archive.beginExam(examHeader("Петрова Анна Сергеевна"));
    for (int k = 1; k <= 3; ++k)
        archive.recordAnswer(exam, answerTo(numberedRecord(k), 2));
    archive.finishExam(exam);

    QCOMPARE(unavailable.count(), 1);
    const QString notice = unavailable.first().first().toString();
    QVERIFY2(notice.contains(m_backend->location().name()) && notice.contains(kQueueFile)
                 && notice.contains(u"Экзамен продолжается"),
             qPrintable(notice));
    QVERIFY(archive.hasPending());
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 5);

    m_backend->makeReachable();
    QVERIFY(archive.sendPending());
    QCOMPARE(caughtUp.count(), 1);
    QVERIFY(!archive.hasPending());
    QVERIFY(!m_directory->exists(kQueueFile));
    const ExamRecord record = *archived(exam);
    QCOMPARE(questionsOf(record), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    QVERIFY(record.summary.finished);
    QCOMPARE(record.summary.grade, "5.00");
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
}

void TestArchiveQueue::sendsTheQueueFirstWhenTheArchiveIsBack()
{
    QUuid exam;
    {
        ExamArchive run(kSeat); // a run that ends while the archive is away
        exam = run.beginExam(examHeader("Петрова Анна Сергеевна"));
        m_backend->makeUnreachable();
        run.recordAnswer(exam, answerTo(numberedRecord(1), 2));
        run.recordAnswer(exam, answerTo(numberedRecord(2), 2));
    }
    m_backend->makeReachable();

    ExamArchive next(kSeat);
    QSignalSpy unavailable(&next, &ExamArchive::unavailable);
    next.recordAnswer(exam, answerTo(numberedRecord(3), 1));
    next.finishExam(exam);

    QCOMPARE(unavailable.count(), 0);
    QVERIFY(!next.hasPending());
    const ExamRecord record = *archived(exam);
    QCOMPARE(questionsOf(record), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    QCOMPARE(record.summary.counts.right, 2LL);
}

void TestArchiveQueue::leavesTheArchiveAloneWithinTheRetryInterval()
{
    ExamArchive archive(kSeat); // the default interval, far longer than this test
    m_backend->makeUnreachable();
    const QUuid exam = archive.beginExam(examHeader("Петрова Анна Сергеевна"));
    m_backend->makeReachable();
    archive.recordAnswer(exam, answerTo(numberedRecord(1), 2));

    QVERIFY(!archived(exam));
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    QVERIFY(archive.sendPending());
    QCOMPARE(archived(exam)->answers.size(), qsizetype(1));
}

void TestArchiveQueue::holdsWritesInMemoryWhenTheQueueFailsToo()
{
    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    m_backend->makeUnreachable();

    QUuid exam;
    {
        const test::InjectedFault diskFull(0, ENOSPC);
        exam = archive.beginExam(examHeader("Петрова Анна Сергеевна"));
    }
    QCOMPARE(unavailable.count(), 1);
    QVERIFY2(unavailable.first().first().toString().contains(u"в памяти"),
             qPrintable(unavailable.first().first().toString()));
    QVERIFY(!m_directory->exists(kQueueFile));
    QVERIFY(archive.hasPending());

    archive.recordAnswer(exam, answerTo(numberedRecord(1), 2)); // the queue takes both now
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    m_backend->makeReachable();
    archive.recordAnswer(exam, answerTo(numberedRecord(2), 2));

    QVERIFY(!archive.hasPending());
    QCOMPARE(questionsOf(*archived(exam)), QStringList({"Вопрос 1", "Вопрос 2"}));
}

void TestArchiveQueue::reportsADamagedArchiveFile()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend != ArchiveBackend::Kind::SQLite)
        QSKIP("a damaged archive file is a SQLite matter");
    m_backend.reset();
    m_directory->write(kSqliteFile, QByteArray(4096, 'x'));

    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    const QUuid exam = archive.beginExam(examHeader("Петрова Анна Сергеевна"));
    archive.recordAnswer(exam, answerTo(numberedRecord(1), 2));

    QCOMPARE(unavailable.count(), 1);
    const QString notice = unavailable.first().first().toString();
    QVERIFY2(notice.contains(archiveLocation().sqliteFile) && notice.contains(u"not a database"), qPrintable(notice));
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);

    // The instructor puts the damaged file aside; a new archive takes the exam.
    QVERIFY(QDir().rename(kSqliteFile, "damaged.sqlite"));
    QVERIFY(archive.sendPending());
    QCOMPARE(archived(exam)->answers.size(), qsizetype(1));
}

void TestArchiveQueue::findsTheExamABrokenOffRunLeft_data()
{
    QTest::addColumn<int>("writesReaching"); // of begin, answer, finish: the rest wait in the queue
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");

    const QString name = QStringLiteral("Петрова Анна Сергеевна");
    QTest::newRow("in the archive") << 3 << false << name << true;
    QTest::newRow("waiting in the queue") << 0 << false << name << true;
    QTest::newRow("finished in the archive") << 3 << true << name << false;
    QTest::newRow("finished in the queue") << 0 << true << name << false;
    QTest::newRow("begun in the archive, finished in the queue") << 1 << true << name << false;
    QTest::newRow("of another examinee") << 3 << false << "Петров Пётр" << false;
}

void TestArchiveQueue::findsTheExamABrokenOffRunLeft()
{
    QFETCH(int, writesReaching);
    QFETCH(bool, finished);
    QFETCH(QString, asked);
    QFETCH(bool, found);

    QUuid exam;
    {
        ExamArchive run(kSeat);
        const auto reach = [&](int write) {
            if (write == writesReaching)
                m_backend->makeUnreachable();
        };
        reach(0);
        exam = run.beginExam(examHeader("Петрова Анна Сергеевна"));
        reach(1);
        run.recordAnswer(exam, answerTo(numberedRecord(1), 2));
        reach(2);
        if (finished)
            run.finishExam(exam);
    }
    m_backend->makeReachable();

    ExamArchive next(kSeat);
    const auto unfinished = next.unfinishedExamOf(asked);
    QCOMPARE(unfinished.has_value(), found);
    if (found)
        QCOMPARE(unfinished->exam, exam);
}

AOS_TEST_MAIN(TestArchiveQueue)
#include "tst_archivequeue.moc"
