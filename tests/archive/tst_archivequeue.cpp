/*
 * Tests how ExamArchive carries an exam through archive outages, once per archive kind through
 * BothArchivesTest. While the archive refuses writes, operations are appended as CR LF-ended lines
 * to the queue file in the working directory, and the unavailable signal fires once. A later
 * write, or sendPending(), delivers the queue ahead of itself and removes the file, emitting
 * caughtUp. Other cases cover the retry interval, writes held in memory when the queue cannot be
 * written, lines moved to the aside file, a damaged or replaced SQLite file, and a stopped server.
 * Results are read back through a separate ExamStore.
 */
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
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::ArchiveBackend;
using aos::test::beginExam;
using aos::test::examHeader;
using aos::test::numberedRecord;
using aos::test::recordAnswer;
using aos::test::WorkingDirectory;

namespace {

const QString kSeat = QStringLiteral("seat-a");

// The questions of the stored answers, in the order the store returns them.
QStringList questionsOf(const ExamRecord &exam)
{
    QStringList questions;
    for (const ArchivedAnswer &answer : exam.answers)
        questions << answer.logged.question;
    return questions;
}

// A fresh ExamStore reads the exam back; the result is nullopt when the archive holds no exam with
// that id.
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
    void setsAsideWhatCannotBeDeliveredAndSendsTheRest_data();
    void setsAsideWhatCannotBeDeliveredAndSendsTheRest();
    void noticesTheArchiveFileGoneFromUnderIt_data();
    void noticesTheArchiveFileGoneFromUnderIt();
    void namesTheCauseWhenTheServerStopsMidExam();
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
    // m_backend stays null for a skipped row, and nothing else is set up then.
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
    // A zero retry interval makes every write try the archive again instead of waiting.
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    QSignalSpy caughtUp(&archive, &ExamArchive::caughtUp);

    m_backend->makeUnreachable();
    const QUuid exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    for (int k = 1; k <= 3; ++k)
        recordAnswer(archive, exam, answerTo(numberedRecord(k), 2));
    archive.finishExam(exam);

    // Five failed writes, one notice.
    QCOMPARE(unavailable.count(), 1);
    const QString notice = unavailable.first().first().toString();
    // The notice must name the archive and the queue file, and say that the exam goes on.
    QVERIFY2(notice.contains(m_backend->location().name()) && notice.contains(kQueueFile)
                 && notice.contains(u"Экзамен продолжается"),
             qPrintable(notice));
    QVERIFY(archive.hasPending());
    // Five lines: the beginning, three answers and the finish.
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
    // The sealed chain checks out whole after the delayed delivery.
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
}

void TestArchiveQueue::sendsTheQueueFirstWhenTheArchiveIsBack()
{
    QUuid exam;
    {
        ExamArchive run(kSeat); // a run that ends while the archive is away
        exam = beginExam(run, examHeader("Петрова Анна Сергеевна"));
        // The exam began in the archive; its first two answers reach only the queue file, which
        // stays on disk when run is destroyed.
        m_backend->makeUnreachable();
        recordAnswer(run, exam, answerTo(numberedRecord(1), 2));
        recordAnswer(run, exam, answerTo(numberedRecord(2), 2));
    }
    m_backend->makeReachable();

    // A new object on the same seat picks up the queue: its first write sends answers 1 and 2
    // before answer 3, with no notice.
    ExamArchive next(kSeat);
    QSignalSpy unavailable(&next, &ExamArchive::unavailable);
    recordAnswer(next, exam, answerTo(numberedRecord(3), 1));
    next.finishExam(exam);

    QCOMPARE(unavailable.count(), 0);
    QVERIFY(!next.hasPending());
    const ExamRecord record = *archived(exam);
    QCOMPARE(questionsOf(record), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    // Two of the three answers count as right.
    QCOMPARE(record.summary.counts.right, 2LL);
}

void TestArchiveQueue::leavesTheArchiveAloneWithinTheRetryInterval()
{
    ExamArchive archive(kSeat); // the default interval, far longer than this test
    m_backend->makeUnreachable();
    const QUuid exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    m_backend->makeReachable();
    // The archive is reachable again, but within the interval the answer joins the queue without a
    // try.
    recordAnswer(archive, exam, answerTo(numberedRecord(1), 2));

    QVERIFY(!archived(exam));
    // Two lines: the beginning and the answer.
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    // sendPending delivers even within the interval.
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
        // While diskFull is in scope the queue file cannot be written either (ENOSPC), so the
        // beginning is held in memory.
        const test::InjectedFault diskFull(0, ENOSPC);
        exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    }
    QCOMPARE(unavailable.count(), 1);
    QVERIFY2(unavailable.first().first().toString().contains(u"в памяти"),
             qPrintable(unavailable.first().first().toString()));
    // The failed write leaves no queue file behind.
    QVERIFY(!m_directory->exists(kQueueFile));
    QVERIFY(archive.hasPending());

    recordAnswer(archive, exam, answerTo(numberedRecord(1), 2)); // the queue takes both now
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    m_backend->makeReachable();
    // Reachable again with a zero interval, so this write delivers the queue ahead of itself.
    recordAnswer(archive, exam, answerTo(numberedRecord(2), 2));

    QVERIFY(!archive.hasPending());
    QCOMPARE(questionsOf(*archived(exam)), QStringList({"Вопрос 1", "Вопрос 2"}));
}

void TestArchiveQueue::reportsADamagedArchiveFile()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend != ArchiveBackend::Kind::SQLite)
        QSKIP("a damaged archive file is a SQLite matter");
    // The backend is dropped before the file under it is overwritten with bytes that are no SQLite
    // database.
    m_backend.reset();
    m_directory->write(kSqliteFile, QByteArray(4096, 'x'));

    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    const QUuid exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    recordAnswer(archive, exam, answerTo(numberedRecord(1), 2));

    QCOMPARE(unavailable.count(), 1);
    const QString notice = unavailable.first().first().toString();
    // The notice names the SQLite file and calls it damaged.
    QVERIFY2(notice.contains(archiveLocation().sqliteFile) && notice.contains(u"повреждён"), qPrintable(notice));
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);

    // The instructor puts the damaged file aside; a new archive takes the exam.
    QVERIFY(QDir().rename(kSqliteFile, "damaged.sqlite"));
    // With the damaged file moved aside, sending creates a new archive and delivers the exam into
    // it.
    QVERIFY(archive.sendPending());
    QCOMPARE(archived(exam)->answers.size(), qsizetype(1));
}

void TestArchiveQueue::setsAsideWhatCannotBeDeliveredAndSendsTheRest_data()
{
    // torn: the queue ends in 40 bytes of a line with no CR LF, as a kill mid-write leaves it.
    // damaged: a broken line heads the queue. orphan: an answer to an exam never begun. forged:
    // the stored first answer is edited by hand before the second is queued.
    QTest::addColumn<QString>("trouble");
    QTest::newRow("a last line torn by a kill") << "torn";
    QTest::newRow("a damaged line between whole ones") << "damaged";
    QTest::newRow("an answer whose exam the archive lacks") << "orphan";
    QTest::newRow("answers to an exam edited by hand") << "forged";
}

void TestArchiveQueue::setsAsideWhatCannotBeDeliveredAndSendsTheRest()
{
    QFETCH(QString, trouble);

    // An exam begun in the archive, its second answer waiting in the queue.
    QUuid exam;
    {
        ExamArchive run(kSeat);
        exam = beginExam(run, examHeader("Петрова Анна Сергеевна"));
        recordAnswer(run, exam, answerTo(numberedRecord(1), 2));
        if (trouble == "forged")
            m_backend->tamper(QStringLiteral("UPDATE answers SET given = 'подделка' WHERE position = 1"));
        // The backend stays unreachable until makeReachable below, so the next run's answer is
        // queued too.
        m_backend->makeUnreachable();
        recordAnswer(run, exam, answerTo(numberedRecord(2), 2));
    }
    QByteArray queue = m_directory->read(kQueueFile);
    if (trouble == "torn")
        queue += toJson(RecordAnswer{exam, answerUid(exam, 9), answerTo(numberedRecord(9), 2)}).first(40);
    else if (trouble == "damaged")
        queue.prepend("{\"op\":\"answer\",\"exam\":\r\n");
    else if (trouble == "orphan")
        queue += toJson(RecordAnswer{QUuid::createUuid(), QUuid::createUuid(), answerTo(numberedRecord(7), 2)})
                 + "\r\n";
    m_directory->write(kQueueFile, queue);

    // The next run's write goes behind the trouble, whole, and the rest is delivered.
    ExamArchive next(kSeat);
    next.setRetryInterval({});
    QSignalSpy setAside(&next, &ExamArchive::setAside);
    recordAnswer(next, exam, answerTo(numberedRecord(3), 2));
    // Every line must parse on its own, apart from the planted damaged one, so the new write was
    // not glued onto a torn tail.
    for (const QByteArray &line : m_directory->read(kQueueFile).split('\n')) {
        QVERIFY2(line.isEmpty() || operationFromJson(line)
                     || (trouble == "damaged" && line.startsWith("{\"op\":\"answer\",\"exam\":")),
                 line.constData());
    }
    m_backend->makeReachable();
    // In every row, delivery ends with the queue file gone and whatever could not be delivered
    // kept in the aside file.
    QVERIFY(next.sendPending());
    QVERIFY(!m_directory->exists(kQueueFile));
    QVERIFY(m_directory->exists(kAsideFile));

    const ExamRecord record = *archived(exam);
    if (trouble == "forged") {
        // Nothing is added to a forged record: the next seal would hide the forgery.
        QCOMPARE(setAside.count(), 1);
        QVERIFY2(setAside.first().first().toString().contains(u"изменён после записи"),
                 qPrintable(setAside.first().first().toString()));
        QCOMPARE(questionsOf(record), QStringList({"Вопрос 1"}));
        QCOMPARE(ExamStore(archiveLocation()).verify().breaks.size(), 1);
        return;
    }
    // A torn tail goes aside without a setAside signal; each of the other troubles raises one.
    QCOMPARE(setAside.count(), trouble == "torn" ? 0 : 1);
    QCOMPARE(questionsOf(record), QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
}

void TestArchiveQueue::noticesTheArchiveFileGoneFromUnderIt_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("cause");
    // Three ways the SQLite file changes under the open connection, each with the word the notice
    // must use (deleted, replaced, cut short).
    QTest::newRow("deleted") << "delete"
                             << "удалён";
    QTest::newRow("replaced by a copy") << "replace"
                                        << "заменён";
    QTest::newRow("cut to nothing") << "empty"
                                    << "усечён";
}

void TestArchiveQueue::noticesTheArchiveFileGoneFromUnderIt()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend != ArchiveBackend::Kind::SQLite)
        QSKIP("a file under the open connection is a SQLite matter");
    QFETCH(QString, change);
    QFETCH(QString, cause);

    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    const QUuid exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    recordAnswer(archive, exam, answerTo(numberedRecord(1), 2));
    QVERIFY(!archive.hasPending());

    if (change == "delete") {
        QVERIFY(QFile::remove(kSqliteFile));
    } else if (change == "replace") {
        // A copy with the same content but a different file, put under the same name.
        QVERIFY(QFile::copy(kSqliteFile, "copy.sqlite"));
        QVERIFY(QFile::remove(kSqliteFile));
        QVERIFY(QFile::rename("copy.sqlite", kSqliteFile));
    } else {
        QVERIFY(QFile(kSqliteFile).resize(0));
    }
    recordAnswer(archive, exam, answerTo(numberedRecord(2), 2));

    QCOMPARE(unavailable.count(), 1);
    QVERIFY2(unavailable.first().first().toString().contains(cause),
             qPrintable(unavailable.first().first().toString()));
    // Only answer 2 is queued; answer 1 was already stored.
    QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 1);

    // No new, empty archive takes the rest of the exam in the place of the lost one, and
    // nothing is written into a file cut short; a whole file put in its place takes it.
    recordAnswer(archive, exam, answerTo(numberedRecord(3), 2));
    // In the first two cases the queue grows from 1 line to 2; the whole copy takes answers 2 and
    // 3, for 3 in all.
    if (change == "delete") {
        QVERIFY(!m_directory->exists(kSqliteFile));
        QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    } else if (change == "empty") {
        QCOMPARE(QFileInfo(kSqliteFile).size(), 0);
        QCOMPARE(m_directory->read(kQueueFile).count("\r\n"), 2);
    } else {
        QVERIFY(!archive.hasPending());
        QCOMPARE(archived(exam)->answers.size(), qsizetype(3));
    }
}

void TestArchiveQueue::namesTheCauseWhenTheServerStopsMidExam()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend != ArchiveBackend::Kind::PostgreSQL)
        QSKIP("a server's matter");
    ExamArchive archive(kSeat);
    archive.setRetryInterval({});
    QSignalSpy unavailable(&archive, &ExamArchive::unavailable);
    const QUuid exam = beginExam(archive, examHeader("Петрова Анна Сергеевна"));
    recordAnswer(archive, exam, answerTo(numberedRecord(1), 2));
    m_backend->makeUnreachable();
    recordAnswer(archive, exam, answerTo(numberedRecord(2), 2));
    // The server comes back only after the failed write, so one notice was sent.
    m_backend->makeReachable();

    QCOMPARE(unavailable.count(), 1);
    const QString notice = unavailable.first().first().toString();
    const QString name = archiveLocation().name();
    // Takes the text after the archive's name up to the first line break. For example, with
    // "…name: connection refused\n…" it is ": connection refused". The check needs it to start
    // with ": " and to hold more than 8 characters once trimmed.
    const QString cause = notice.mid(notice.indexOf(name) + name.size()).section(u'\n', 0, 0);
    QVERIFY2(cause.startsWith(u": ") && cause.trimmed().size() > 8, qPrintable(notice));
}

AOS_TEST_MAIN(TestArchiveQueue)
#include "tst_archivequeue.moc"
