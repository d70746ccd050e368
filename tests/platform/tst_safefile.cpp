/*
 * Checks safefile's replace and Append against the real file system inside a scratch
 * WorkingDirectory, judging each case by the bytes and entries left on disk. InjectedFault makes
 * one numbered step fail with a chosen errno while it is in scope. failureOf returns the text of
 * the AppError thrown, or an empty text when nothing was thrown. Each table row pairs a step and
 * errno with the user text expected. Other tests cover read-only files and kept modes, symbolic
 * links, missing paths, undoing an append, the file-size limit and its signal, and removing stale
 * temporary files.
 */
#include "platform/apperror.h"
#include "platform/safefile.h"
#include "support/bankfixture.h"
#include "support/faultinjection.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace aos;
using aos::test::failureOf;
using aos::test::InjectedFault;
using aos::test::WorkingDirectory;

namespace {

const QByteArray kOld = "old content\r\n";
const QByteArray kNew = "new content, somewhat longer\r\n";

// The mode bits of a file, without what they mean for the user running the test.
QFile::Permissions modeOf(const QString &path)
{
    // The user bits reflect the access of whoever runs the test, so clearing them leaves only the
    // owner, group and other bits, which stay the same for any user.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The entries of the working directory: a failed write leaves no temporary file behind.
QStringList entries(const WorkingDirectory &directory)
{
    // System and Hidden bring in dot-files and entries that are not regular files, so a temporary
    // of any kind would show up in the list.
    return QDir(directory.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesWhatKilledWritesLeftBehind();
    void replacesInOneStep();
    void keepsTheOldFileWhenAStepFails_data();
    void keepsTheOldFileWhenAStepFails();
    void refusesReadOnlyFilesAndKeepsModes();
    void neverWritesThroughALink();
    void reportsMissingFilesAndFolders();
    void appendsWholeOrNotAtAll_data();
    void appendsWholeOrNotAtAll();
    void reportsAFileSizeLimitLikeAFullDisk();
};

void TestSafeFile::replacesInOneStep()
{
    WorkingDirectory directory;
    directory.write("control.txt", kOld);
    // Replacing works on an existing file and creates a missing one. The final listing holding
    // just the two targets shows that a successful replace leaves no temporary behind.
    safefile::replace("control.txt", kNew);
    QCOMPARE(directory.read("control.txt"), kNew);
    safefile::replace("new.txt", kOld);
    QCOMPARE(directory.read("new.txt"), kOld);
    QCOMPARE(entries(directory), (QStringList{"control.txt", "new.txt"}));
}

void TestSafeFile::keepsTheOldFileWhenAStepFails_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");

    // Steps: open the temporary file, write, fsync, rename.
    QTest::newRow("read-only folder") << 0 << EROFS << "File access denied";
    QTest::newRow("no right to the folder") << 0 << EACCES << "File access denied";
    QTest::newRow("disk full while writing") << 1 << ENOSPC << "Disk full";
    QTest::newRow("file-size limit") << 1 << EFBIG << "Disk full";
    QTest::newRow("flush fails") << 2 << EIO << "Disk full";
    QTest::newRow("rename refused") << 3 << EACCES << "File access denied";
}

void TestSafeFile::keepsTheOldFileWhenAStepFails()
{
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, message);

    WorkingDirectory directory;
    directory.write("result.txt", kOld);
    {
        // The fault is scoped so that it is disarmed before the file is read back. struck()
        // confirms the chosen step was actually reached, so a row cannot pass just because its
        // step never ran.
        InjectedFault fault(step, error);
        QCOMPARE(failureOf([] { safefile::replace("result.txt", kNew); }), message);
        QVERIFY(fault.struck());
    }
    // Whichever step failed, the old content is intact and the folder holds only the target.
    QCOMPARE(directory.read("result.txt"), kOld);
    QCOMPARE(entries(directory), QStringList{"result.txt"});
}

void TestSafeFile::refusesReadOnlyFilesAndKeepsModes()
{
    WorkingDirectory directory;
    directory.write("bou_surname.txt", kOld);
    const QString path = directory.path() + "/bou_surname.txt";

    // Nobody may write the file, so replace must refuse, and both the content and the mode must
    // stay as they were.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QCOMPARE(failureOf([] { safefile::replace("bou_surname.txt", kNew); }), "File access denied");
    QCOMPARE(directory.read("bou_surname.txt"), kOld);
    QCOMPARE(modeOf(path), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const auto ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // The mode set here is not a default one, so a replaced file still having it shows the mode is
    // carried over from the old file.
    QFile::setPermissions(path, ownerAndGroup);
    safefile::replace("bou_surname.txt", kNew);
    QCOMPARE(directory.read("bou_surname.txt"), kNew);
    QCOMPARE(modeOf(path), ownerAndGroup);
}

void TestSafeFile::neverWritesThroughALink()
{
    WorkingDirectory directory;
    // Constructing the second WorkingDirectory changes into it, which is why the current folder is
    // set back to the first one before relative names are used.
    WorkingDirectory outside; // changes into it; the links below point there
    outside.write("victim.txt", kOld);
    const QString victim = outside.path() + "/victim.txt";
    QDir::setCurrent(directory.path());

    for (const char *name : {"result.txt", "surname.txt", "control.txt"})
        QVERIFY(QFile::link(victim, directory.path() + '/' + name));
    QCOMPARE(failureOf([] { safefile::replace("control.txt", kNew); }), "File access denied");
    QCOMPARE(failureOf([] { safefile::replace("surname.txt", kNew); }), "File access denied");
    QCOMPARE(failureOf([] { safefile::Append("result.txt", kNew); }), "File access denied");
    QCOMPARE(outside.read("victim.txt"), kOld);
    QVERIFY(QFileInfo("control.txt").isSymLink());
}

void TestSafeFile::reportsMissingFilesAndFolders()
{
    WorkingDirectory directory;
    // A missing folder gives Path not found for either call. Append to a missing file in an
    // existing folder gives File not found, while replace creates such a file, as
    // replacesInOneStep shows.
    QCOMPARE(failureOf([] { safefile::replace("no/such/folder.txt", kNew); }), "Path not found");
    QCOMPARE(failureOf([] { safefile::Append("missing.txt", kNew); }), "File not found");
    QCOMPARE(failureOf([] { safefile::Append("no/such/folder.txt", kNew); }), "Path not found");
    QVERIFY(entries(directory).isEmpty());
}

void TestSafeFile::appendsWholeOrNotAtAll_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");

    // Steps: open, write, fsync.
    QTest::newRow("none") << -1 << 0 << QString();
    QTest::newRow("read-only folder") << 0 << EROFS << "File access denied";
    QTest::newRow("disk full") << 1 << ENOSPC << "Disk full";
    QTest::newRow("flush fails") << 2 << EIO << "Disk full";
}

void TestSafeFile::appendsWholeOrNotAtAll()
{
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, message);

    WorkingDirectory directory;
    directory.write("result.txt", kOld);
    {
        InjectedFault fault(step, error);
        QCOMPARE(failureOf([] { safefile::Append("result.txt", kNew); }), message);
    }
    // An empty message means success, so the file holds the old bytes followed by the new ones.
    // After a failure only the old bytes remain.
    QCOMPARE(directory.read("result.txt"), message.isEmpty() ? kOld + kNew : kOld);

    // Undone, the file is as before the append.
    {
        // This second Append runs with no fault armed. undo() must take the file back to its
        // length before that append, so the expectation is the same as just above.
        safefile::Append appended("result.txt", kNew);
        appended.undo();
    }
    QCOMPARE(directory.read("result.txt"), message.isEmpty() ? kOld + kNew : kOld);
}

void TestSafeFile::reportsAFileSizeLimitLikeAFullDisk()
{
    // At a file-size limit the kernel writes part of the block, then refuses the rest; the
    // process must live on to cut the part off again and say so. In a child process, which
    // the limit and the signal would otherwise kill.
    WorkingDirectory directory;
    directory.write("result.txt", kOld);
    // The limit is 10 bytes above the current size, so a 4096-byte write is partly written and
    // then refused. Append must cut the partial bytes off and throw Disk full, and exit code 0
    // carries that verdict out of the child.
    const int exitCode = test::runInChild([] {
        safefile::ignoreFileSizeSignal();
        const rlimit limit{rlim_t(kOld.size() + 10), rlim_t(kOld.size() + 10)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QString message = failureOf([] { safefile::Append("result.txt", QByteArray(4096, 'x')); });
        ::_exit(message == "Disk full" ? 0 : 2);
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(directory.read("result.txt"), kOld);

    // Without the signal ignored, the same write would end the process silently.
    const int killed = test::runInChild([] {
        // At its default action SIGXFSZ ends the process once a write passes the limit, and the
        // test expects runInChild to report that as -1.
        std::signal(SIGXFSZ, SIG_DFL);
        // The limit equals the current size, so the very first appended byte is over it.
        const rlimit limit{rlim_t(kOld.size()), rlim_t(kOld.size())};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        failureOf([] { safefile::Append("result.txt", QByteArray(16, 'x')); });
    });
    QCOMPARE(killed, -1);
}

void TestSafeFile::removesWhatKilledWritesLeftBehind()
{
    WorkingDirectory directory;
    // Names of the form target.tag.new are treated as temporaries. notes.new has no tag and
    // result.txt does not end in .new, so neither of them is one.
    const QStringList names{"result.txt.3k9x0q.new", "aos-exam.lock.zz81.new", "control.txt.fresh1.new", "notes.new",
                            "result.txt"};
    for (const QString &name : names)
        directory.write(name, "x");
    // Every file but one is backdated by an hour, so a temporary is removed only if it is both
    // named like one and old.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &name : names) {
        if (name != "control.txt.fresh1.new") {
            QFile file(directory.path() + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    safefile::removeLeftovers(directory.path());
    // A fresh one may be a write under way; a name of another form is no temporary.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files),
             (QStringList{"control.txt.fresh1.new", "notes.new", "result.txt"}));
}

AOS_TEST_MAIN(TestSafeFile)
#include "tst_safefile.moc"
