/*
 * Tests that an exam cut off while its last answer is being written is completed in the archive at
 * the next start, either by a catch-up run or by the archive command line. Each test runs once for
 * every backend row that addArchiveRows adds. Each test builds its exam with examAfterFirstAnswer,
 * which writes the folder's exam files and archives the first answer. The rest is then driven
 * through examfiles, ExamArchive and runArchiveCommand. The checks compare the stored record with
 * what the result log holds and ask ExamStore::verify for a chain without breaks.
 */
#include "archive/archivecommand.h"
#include "archive/chainheadfile.h"
#include "archive/examarchive.h"
#include "archive/examcatchup.h"
#include "archive/examstore.h"
#include "exam/examfiles.h"
#include "exam/registeredexam.h"
#include "exam/resultlog.h"
#include "support/examfixture.h"
#include "support/faultinjection.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "archivebackend.h"
#include "sampleexam.h"
#include "throwawaypostgres.h"

#include <QDir>
#include <QTest>
#include <QTextStream>

using namespace aos;
using namespace aos::archive;
using aos::test::ArchiveBackend;
using aos::test::InjectedFault;

namespace {

const QString kName = test::kExamineeName;

ArchivedAnswer archivedSample(int k, bool right)
{
    return {test::sampleAnswer(k, right), {"1", "2", "3", "4"}, SlotContent::OptionText, {}};
}

// Finds the exam by its uid in the archive at archiveLocation and reads it whole; the result is
// empty when no stored exam carries that uid.
std::optional<ExamRecord> archived(const QUuid &exam)
{
    const ExamStore store(archiveLocation());
    const std::optional<qint64> id = store.findExam(exam);
    return id ? store.readExam(*id) : std::nullopt;
}

// An exam of two questions as the running exam leaves it after the first answer: logged,
// archived, registered.
QUuid examAfterFirstAnswer()
{
    // The steps keep the running exam's order: registration and result log first, then the answer
    // is logged before it is archived, so log and archive agree on one answer.
    const QUuid exam = QUuid::createUuid();
    examfiles::writeRegisteredExam(
        {exam, kName, QStringLiteral("bou"), QStringLiteral("ПТБ"), QDateTime::currentDateTimeUtc()});
    examfiles::startResultLog(kName, test::kExamineePosition);
    examfiles::writeExamineeName(kName);
    examfiles::appendAnswerBlock(test::sampleAnswer(1, true));
    ExamArchive run;
    run.beginExam(exam, {kName, test::kExamineePosition, QStringLiteral("bou"), QStringLiteral("ПТБ"), {}, {}, {}});
    run.recordAnswer(exam, 1, archivedSample(1, true));
    return exam;
}

// Runs the archive command in this process with its output caught in a string. The stream is
// flushed before the copy because QTextStream buffers its writes, and whatever goes to the error
// stream is dropped.
int runCommand(const QStringList &arguments, QString *output = nullptr)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = runArchiveCommand(arguments, outStream, errStream);
    outStream.flush();
    if (output)
        *output = out;
    return status;
}

} // namespace

class TestArchiveRecovery : public aos::test::BothArchivesTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { addArchiveRows(); }
    void initTestCase() { startServer(); }
    void init();
    void cleanup() { tearDownArchive(); }

    void aKillAtAnyStepOfTheLastAnswerIsMadeGoodAtTheNextStart_data();
    void aKillAtAnyStepOfTheLastAnswerIsMadeGoodAtTheNextStart();
    void theCommandLineMakesGoodWhatARunLeftToo();
    void twoFoldersOfOneSeatEachGoOnWithTheirOwnExam();
    void verifyComparesTheChainWithWhatTheFolderKeeps();
};

void TestArchiveRecovery::init()
{
    setUpArchive();
    // Only a folder with a backend gets the question file; examAfterFirstAnswer assumes an exam of
    // two questions.
    if (m_backend)
        m_directory->write(examfiles::kExamQuestionFile, test::examQuestionFile({2}));
}

void TestArchiveRecovery::aKillAtAnyStepOfTheLastAnswerIsMadeGoodAtTheNextStart_data()
{
    // The rows cross a reachable or unreachable archive with a fault that either kills the child
    // or tears one of its writes.
    QTest::addColumn<bool>("archiveAway");
    QTest::addColumn<bool>("tear");
    QTest::newRow("archive there, killed") << false << false;
    QTest::newRow("archive there, a write torn") << false << true;
    QTest::newRow("archive away, killed") << true << false;
    QTest::newRow("archive away, a write torn") << true << true;
}

void TestArchiveRecovery::aKillAtAnyStepOfTheLastAnswerIsMadeGoodAtTheNextStart()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    QFETCH(bool, archiveAway);
    QFETCH(bool, tear);
    const InjectedFault::Action action = tear ? InjectedFault::Action::Tear : InjectedFault::Action::Kill;
    if (archiveAway && backend == ArchiveBackend::Kind::PostgreSQL)
        QSKIP("a server stopped at every step takes too long; the queue is the same for both");

    // The loop starts as if the last child had been killed so that the first pass runs. Each pass
    // hands the next step number to the fault, and the loop ends on the first child that exits
    // with another code; the check below allows only 0 for that code.
    int exitCode = InjectedFault::kKilledExitCode;
    for (int step = 0; exitCode == InjectedFault::kKilledExitCode; ++step) {
        const QString at = QStringLiteral("step %1").arg(step);
        // Each pass starts over: the question file is written again because the previous pass
        // logged an answer that removed its question, and the queue file is removed so that
        // nothing from an earlier pass is replayed.
        m_directory->write(examfiles::kExamQuestionFile, test::examQuestionFile({2}));
        const QUuid exam = examAfterFirstAnswer();
        QFile::remove(kQueueFile);
        // With the backend unreachable, the child's writes cannot reach the store, so the catch-up
        // below has to deliver them from what the child left behind.
        if (archiveAway)
            m_backend->makeUnreachable();
        exitCode = test::runInChild([&] {
            // The last answer, as the exam makes it: logged with its question removed, then
            // archived and finished, then the record of the registration goes.
            InjectedFault fault(step, 0, action);
            examfiles::recordAnswer(test::sampleAnswer(2, false), 1);
            ExamArchive run;
            run.setRetryInterval({});
            run.recordAnswer(exam, 2, archivedSample(2, false));
            run.finishExam(exam);
            // The registration is cleared only once nothing is held back in memory.
            if (run.heldInMemory() == 0)
                examfiles::clearRegisteredExam();
        });
        QVERIFY2(exitCode == 0 || exitCode == InjectedFault::kKilledExitCode, qPrintable(at));
        if (archiveAway)
            m_backend->makeReachable();

        // A fresh ExamArchive stands for the next start. Whatever step the child died at, catchUp
        // must leave the archive matching the result log, with the registration kept only while
        // questions remain.
        ExamArchive next;
        catchUp(next);
        const resultlog::Counts logged = resultlog::readReport(QString(examfiles::kResultLog)).counts;
        const bool whole = examfiles::remainingCount() == 0;
        const std::optional<ExamRecord> record = archived(exam);
        QVERIFY2(record, qPrintable(at));
        QVERIFY2(record->answers.size() == logged.answers, qPrintable(at));
        QVERIFY2(record->summary.finished == whole, qPrintable(at));
        QVERIFY2(record->summary.counts.right == logged.right, qPrintable(at));
        QVERIFY2(!next.hasPending(), qPrintable(at));
        QVERIFY2(examfiles::readRegisteredExam().has_value() == !whole, qPrintable(at));
    }
    // Every pass added an exam to the same archive, and all of them must still link into one
    // chain.
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
}

void TestArchiveRecovery::theCommandLineMakesGoodWhatARunLeftToo()
{
    // The run ended between logging the last answer and archiving it.
    const QUuid exam = examAfterFirstAnswer();
    // Logging without archiving leaves the archive one answer behind the log; the verify command
    // is expected to catch up before it checks.
    examfiles::recordAnswer(test::sampleAnswer(2, false), 1);

    QCOMPARE(runCommand({"verify"}), 0);
    const ExamRecord record = *archived(exam);
    QCOMPARE(record.answers.size(), qsizetype(2));
    QVERIFY(record.summary.finished);
    // One right answer of two; the grades expected in these tests all fit five times the share of
    // right answers, here 5 × 1/2 = 2.50.
    QCOMPARE(record.summary.grade, "2.50");
    QVERIFY(!examfiles::readRegisteredExam());
    // The options the first answer was archived with stay; the log's answer has none.
    QCOMPARE(record.answers[0].options, QStringList({"1", "2", "3", "4"}));

    // Its log imported afterwards is known for the exam it is.
    QString out;
    // Importing the same log must be recognised as the exam already stored, with a message saying
    // it is already in the archive, and must add no second exam.
    QCOMPARE(runCommand({"import", QString(examfiles::kResultLog)}, &out), 0);
    QVERIFY2(out.contains(u"уже в архиве"), qPrintable(out));
    QCOMPARE(ExamStore(archiveLocation()).countExams({}), 1);
}

void TestArchiveRecovery::twoFoldersOfOneSeatEachGoOnWithTheirOwnExam()
{
    QFETCH_GLOBAL(ArchiveBackend::Kind, backend);
    if (backend != ArchiveBackend::Kind::PostgreSQL)
        QSKIP("two folders share an archive only on a server");

    // Folder A's exam breaks off after its first answer.
    const QString folderA = QDir::currentPath();
    const QUuid examA = examAfterFirstAnswer();

    // Folder B, on the same computer and server, holds an exam of the same person to the end.
    test::WorkingDirectory folderB;
    // Copying the settings file points folder B at the same server archive. Both folders use the
    // same examinee name on the same seat, so only the exam uid keeps the two exams apart.
    QFile::copy(folderA + u'/' + kSettingsFile, folderB.path() + u'/' + kSettingsFile);
    QDir::setCurrent(folderB.path());
    folderB.write(examfiles::kExamQuestionFile, test::examQuestionFile({2}));
    const QUuid examB = examAfterFirstAnswer();
    {
        ExamArchive run;
        run.recordAnswer(examB, 2, archivedSample(2, true));
        run.finishExam(examB);
    }

    // A goes on: its answers join its own exam, not a second one, and B's stays as it was.
    QDir::setCurrent(folderA);
    // Folder A's second answer is logged while B's exam is the seat's latest, and catch-up must
    // attach it to exam A by its uid. B's 5.00 comes from both of its answers being right.
    examfiles::recordAnswer(test::sampleAnswer(2, false), 1);
    ExamArchive next;
    catchUp(next);
    QCOMPARE(ExamStore(archiveLocation()).countExams({}), 2);
    QCOMPARE(archived(examA)->answers.size(), qsizetype(2));
    QVERIFY(archived(examA)->summary.finished);
    QCOMPARE(archived(examB)->summary.grade, "5.00");
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
}

void TestArchiveRecovery::verifyComparesTheChainWithWhatTheFolderKeeps()
{
    // Two exams held to the end in this folder.
    for (int exam = 0; exam < 2; ++exam) {
        const QUuid id = examAfterFirstAnswer();
        ExamArchive run;
        run.finishExam(id);
        examfiles::clearRegisteredExam();
    }
    QString out;
    // The --print-head output must carry the short form of the chain head that the store holds for
    // this host, after exam 2 of the seat.
    QCOMPARE(runCommand({"verify", "--print-head"}, &out), 0);
    const ChainHead head = ExamStore(archiveLocation()).chainHead(QSysInfo::machineHostName());
    QVERIFY2(out.contains(u"экзамен № 2 места: " + shortHash(head.hash)), qPrintable(out));
    QCOMPARE(shortHash(head.hash).size(), 19);

    // The last exam removed and the seat's record set back to the one before: the chain in
    // the database checks, the folder's record of its end does not.
    const QVariant firstHash = m_backend->value(QStringLiteral("SELECT hash FROM exams WHERE seat_serial = 1"));
    m_backend->tamper(
        QStringLiteral("DELETE FROM answers WHERE exam_id = (SELECT id FROM exams WHERE seat_serial = 2)"));
    m_backend->tamper(QStringLiteral("DELETE FROM exams WHERE seat_serial = 2"));
    m_backend->tamper(QStringLiteral("UPDATE seats SET exams = 1, last_hash = ?"), {firstHash});
    QVERIFY(ExamStore(archiveLocation()).verify().breaks.isEmpty());
    QCOMPARE(runCommand({"verify"}, &out), 1);
    QVERIFY2(out.contains(kChainHeadFile) && out.contains(u"result.txt"), qPrintable(out));
}

AOS_TEST_MAIN(TestArchiveRecovery)
#include "tst_archiverecovery.moc"
