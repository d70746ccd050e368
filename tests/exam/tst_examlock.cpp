/*
 * Tests the exam lock file in the working folder, covering acquiring, releasing, checking for
 * another holder and taking over. A lock holds a fixed first line, then the process id, the host
 * name and a UTC time, one per line, as lockOf builds it. Tests fork child processes to hold the
 * lock, to race for a stale one, or to be killed at each injected step inside acquire. They then
 * check that a lock left by a dead run is taken over, that a live holder or another computer's
 * lock is refused, and that a failed write leaves no file behind.
 */
#include "exam/examlock.h"
#include "support/bankfixture.h"
#include "support/faultinjection.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>

#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

using namespace aos;
using aos::test::failureOf;
using aos::test::InjectedFault;
using aos::test::WorkingDirectory;

namespace {

// Converted once for the WorkingDirectory helpers, which take a QString name.
const QString kLockFile = QString::fromLatin1(examlock::kLockFile);

// A lock as the system writes it, on any computer.
QByteArray lockOf(const QByteArray &host, qint64 process, const QByteArray &since = "2024-03-05T07:30:00Z")
{
    // For example, lockOf("пульт-2", 4242) gives four lines: the header, "4242", "пульт-2" and the
    // default time.
    return "aos exam lock\n" + QByteArray::number(process) + '\n' + host + '\n' + since + '\n';
}

QByteArray thisHost()
{
    return QSysInfo::machineHostName().toUtf8();
}

// The id of a process of this computer that has ended.
qint64 endedProcess()
{
    // The child exits at once and is reaped with waitpid, so its id no longer names a live or
    // zombie process on this computer.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Whether the lock file in the folder names this process.
bool namesThisRun(const WorkingDirectory &directory)
{
    // Line index 1 is the process id. value(1) returns an empty array for a file with no second
    // line, so a cut lock compares false.
    return directory.read(kLockFile).split('\n').value(1) == QByteArray::number(qint64(::getpid()));
}

} // namespace

class TestExamLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aKillWhileTakingTheLockNeverShutsTheFolder_data();
    void aKillWhileTakingTheLockNeverShutsTheFolder();
    void takesOverALockLeftOver_data();
    void takesOverALockLeftOver();
    void refusesALiveHolderUntilItDies();
    void refusesAnotherComputersLockUntilTakenOver();
    void aRunWhoseLockWasTakenOverNoLongerHoldsIt();
    void onlyOneOfTwoRacingRunsTakesAStaleLock();
    void reportsAFailedWrite_data();
    void reportsAFailedWrite();
};

// The POSIX TZ "<+05>-05" means UTC+5, and tzset makes the C time functions use it. A lock time of
// 07:30Z is therefore shown as 12:30.
void TestExamLock::initTestCase()
{
    // Five hours east of UTC, as at a station in the Urals: the times shown are local.
    qputenv("TZ", "<+05>-05");
    ::tzset();
}

void TestExamLock::aKillWhileTakingTheLockNeverShutsTheFolder_data()
{
    QTest::addColumn<QByteArray>("standing");

    QTest::newRow("a free folder") << QByteArray();
    QTest::newRow("a folder with a stale lock") << QByteArray("aos exam lock\n");
}

void TestExamLock::aKillWhileTakingTheLockNeverShutsTheFolder()
{
    QFETCH(QByteArray, standing);
    WorkingDirectory directory;

    // Each pass kills a child at the next injected step inside acquire, starting from step 0. The
    // loop ends when a child gets past every fault point and exits with 0.
    int exitCode = InjectedFault::kKilledExitCode;
    int step = 0;
    for (; exitCode == InjectedFault::kKilledExitCode; ++step) {
        // The stale lock is written again on each pass, because the previous pass released it and
        // so removed the file.
        if (!standing.isEmpty())
            directory.write(kLockFile, standing);
        exitCode = test::runInChild([step] {
            InjectedFault kill(step, 0, InjectedFault::Action::Kill);
            examlock::acquire();
        });
        // Whatever the killed run left, the next run takes the lock, and gives it up again.
        QVERIFY2(failureOf(examlock::acquire).isEmpty(), qPrintable(QString::number(step)));
        QVERIFY(examlock::heldHere());
        QVERIFY(namesThisRun(directory));
        examlock::release();
        QVERIFY(!directory.exists(kLockFile));
    }
    QCOMPARE(exitCode, 0);
    // step is increased once after the run that exited with 0, so a value above 4 means the child
    // was killed at steps 0 to 3 at least.
    QVERIFY(step > 4);
}

void TestExamLock::takesOverALockLeftOver_data()
{
    QTest::addColumn<QByteArray>("content");

    // endedProcess runs while the rows are built, so each row made from whole names a process of
    // this host that has already ended.
    const QByteArray whole = lockOf(thisHost(), endedProcess());
    QTest::newRow("empty") << QByteArray();
    // The explicit length of 10 keeps the leading NUL byte in the data.
    QTest::newRow("garbage") << QByteArray("\x00\xff\r\n12345\n", 10);
    // The header line "aos exam lock\n" is 14 bytes, so 16 bytes end after two characters of the
    // process line.
    QTest::newRow("cut in its process line") << whole.first(16);
    QTest::newRow("without its last line end") << whole.chopped(1);
    QTest::newRow("an ended process of this computer") << whole;
}

void TestExamLock::takesOverALockLeftOver()
{
    QFETCH(QByteArray, content);
    WorkingDirectory directory;
    directory.write(kLockFile, content);

    // None of these leftovers counts as a holder. The checks pass, and acquire writes this process
    // into the file.
    QVERIFY(!examlock::otherHolder());
    QCOMPARE(failureOf([] { examlock::ensureNoOtherExam(); }), QString());
    QCOMPARE(failureOf(examlock::acquire), QString());
    QVERIFY(examlock::heldHere());
    QVERIFY(namesThisRun(directory));
}

void TestExamLock::refusesALiveHolderUntilItDies()
{
    WorkingDirectory directory;
    // The child writes one byte only after acquire returns, so the parent's read waits until the
    // lock is held.
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        examlock::acquire();
        ::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    const qint64 holderProcess = holder;
    // std::exchange sets holder to -1, so the holder is killed and reaped once only, whether by
    // the explicit call below or by the scope guard.
    const auto endHolder = [&holder] {
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(std::exchange(holder, -1), nullptr, 0);
        }
    };
    // If a check returns early, the guard kills the child, so no holder outlives the test.
    const auto endHolderOnFailure = qScopeGuard(endHolder);
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), 1);

    const std::optional<examlock::Holder> holding = examlock::otherHolder();
    QVERIFY(holding);
    QCOMPARE(holding->process, holderProcess);
    QVERIFY(holding->onThisHost && holding->running);
    // The holder is alive on this computer, so acquire, takeOver and ensureNoOtherExam with
    // ThisComputer all refuse with the same text, and that text names its process id.
    const QString expected = examlock::inProgressText(*holding);
    QVERIFY2(expected.contains(QString::number(holderProcess)), qPrintable(expected));
    QCOMPARE(failureOf(examlock::acquire), expected);
    QCOMPARE(failureOf(examlock::takeOver), expected);
    QCOMPARE(failureOf([] { examlock::ensureNoOtherExam(examlock::Reach::ThisComputer); }), expected);
    QVERIFY(!examlock::heldHere());

    endHolder();
    // Once the holder has been killed and reaped, its lock is left over and acquire takes it.
    QCOMPARE(failureOf(examlock::acquire), QString());
    QVERIFY(namesThisRun(directory));
}

void TestExamLock::refusesAnotherComputersLockUntilTakenOver()
{
    WorkingDirectory directory;
    // Its process number may well be free here: that tells nothing of the other computer.
    const QByteArray othersLock = lockOf("пульт-2", endedProcess());
    directory.write(kLockFile, othersLock);

    const std::optional<examlock::Holder> holding = examlock::otherHolder();
    QVERIFY(holding);
    QCOMPARE(holding->host, "пульт-2");
    // The lock's 07:30Z is shown in the UTC+5 zone set in initTestCase.
    QCOMPARE(holding->sinceText(), "05.03.2024 12:30");
    // running stays false for another host, yet acquire still refuses: a lock from another
    // computer is not judged by this computer's process table.
    QVERIFY(!holding->onThisHost && !holding->running);

    const QString refusal = failureOf(examlock::acquire);
    QCOMPARE(refusal, examlock::inProgressText(*holding));
    for (const char *part : {"пульт-2", "05.03.2024 12:30", "«Контроль знаний»", "код доступа"})
        QVERIFY2(refusal.contains(QString::fromUtf8(part)), qPrintable(refusal));
    QCOMPARE(failureOf([] { examlock::ensureNoOtherExam(); }), refusal);
    // The way to the access code stays open.
    QCOMPARE(failureOf([] { examlock::ensureNoOtherExam(examlock::Reach::ThisComputer); }), QString());
    // The refusals and checks leave the other computer's lock byte for byte as written.
    QCOMPARE(directory.read(kLockFile), othersLock);

    // takeOver succeeds where acquire refused. Afterwards the file names this run and no other
    // holder is reported.
    QCOMPARE(failureOf(examlock::takeOver), QString());
    QVERIFY(examlock::heldHere());
    QVERIFY(namesThisRun(directory));
    QVERIFY(!examlock::otherHolder());
}

void TestExamLock::aRunWhoseLockWasTakenOverNoLongerHoldsIt()
{
    WorkingDirectory directory;
    examlock::acquire();
    // The instructor took it over on another computer.
    const QByteArray othersLock = lockOf("пульт-2", 4242);
    // The replacement is written first and then renamed over the lock, so the file is swapped in
    // one step while this run still believes it holds it.
    directory.write("taken.new", othersLock);
    QCOMPARE(::rename("taken.new", examlock::kLockFile), 0);

    // heldHere reads the file rather than remembering the acquire. After the swap it reports
    // false, and release leaves the other computer's lock in place.
    QVERIFY(!examlock::heldHere());
    examlock::release();
    QCOMPARE(directory.read(kLockFile), othersLock);
    QVERIFY(failureOf(examlock::acquire).contains("пульт-2"));
}

void TestExamLock::onlyOneOfTwoRacingRunsTakesAStaleLock()
{
    WorkingDirectory directory;
    // Twenty rounds, each starting from the same stale lock with a bare header.
    for (int round = 0; round < 20; ++round) {
        directory.write(kLockFile, "aos exam lock\n");
        int start[2];
        int results[2];
        int finish[2];
        QCOMPARE(::pipe(start), 0);
        QCOMPARE(::pipe(results), 0);
        QCOMPARE(::pipe(finish), 0);
        pid_t runs[2];
        for (pid_t &run : runs) {
            run = ::fork();
            // Each child closes its copies of the write ends, so its reads return at end of file
            // once the parent closes its own. The start read releases both children together, and
            // the finish read keeps the winner holding the lock while the other tries.
            if (run == 0) {
                // Both go at once, and hold what they took until both have tried.
                ::close(start[1]);
                ::close(finish[1]);
                char byte = 0;
                ::read(start[0], &byte, 1);
                const char won = failureOf(examlock::acquire).isEmpty() ? '1' : '0';
                ::write(results[1], &won, 1);
                ::read(finish[0], &byte, 1);
                ::_exit(0);
            }
        }
        ::close(start[1]);
        // Both children report before finish is closed, so the loser tried while the winner still
        // held the lock.
        char outcome[2] = {};
        QCOMPARE(::read(results[0], &outcome[0], 1), 1);
        QCOMPARE(::read(results[0], &outcome[1], 1), 1);
        ::close(finish[1]);
        for (pid_t run : runs)
            ::waitpid(run, nullptr, 0);
        for (int end : {start[0], results[0], results[1], finish[0]})
            ::close(end);
        // In every round exactly one of the two runs takes the lock.
        QCOMPARE(int(outcome[0] == '1') + int(outcome[1] == '1'), 1);
    }
}

void TestExamLock::reportsAFailedWrite_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    // step picks which file-system call fails. EACCES and EPERM are reported as "File access
    // denied", while ENOSPC and EDQUOT are reported as "Disk full".
    QTest::newRow("a folder that cannot be written") << 0 << EACCES << "File access denied";
    QTest::newRow("a full disk") << 1 << ENOSPC << "Disk full";
    QTest::newRow("a quota reached at the flush") << 2 << EDQUOT << "Disk full";
    QTest::newRow("a file system without links") << 3 << EPERM << "File access denied";
}

void TestExamLock::reportsAFailedWrite()
{
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, text);
    WorkingDirectory directory;

    {
        InjectedFault fault(step, error);
        QCOMPARE(failureOf(examlock::acquire), text);
        // struck confirms that the fault was reached, so the reported text comes from the injected
        // failure.
        QVERIFY(fault.struck());
    }
    QVERIFY(!examlock::heldHere());
    // Nothing is left behind: neither a lock nor its content on the way.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(failureOf(examlock::acquire), QString());
}

AOS_TEST_MAIN(TestExamLock)
#include "tst_examlock.moc"
