// The four programs as a user or a package meets them: --help and --version answer without
// a display, the manual pages list the options --help lists, and the command line of aos.

#include "app/commandline.h"
#include "platform/apperror.h"
#include "platform/programinfo.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using aos::CommandLine;

namespace {

// Outcome of one program run. exitCode stays -1 when the program timed out or did not exit
// normally, and both streams are decoded as UTF-8.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one of the built programs as on a server: no display and no platform named.
Run runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Removing these variables leaves the program no display to connect to. A program that tries
    // to create a window then fails here, even when the tests run on a machine with a desktop.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(AOS_PROGRAMS_DIR "/") + program, arguments);
    // A run that has not finished after 30 seconds comes back as a default Run, so the exit-code
    // check fails with -1 instead of the test hanging.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The long options a text names: "--print-head", and in a manual page "\-\-print\-head".
QSet<QString> longOptions(QString text)
{
    // Manual pages escape hyphens as backslash-hyphen; unescaping first lets one pattern match
    // both texts.
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QSet<QString> options;
    // The lookbehind rejects a match that follows a letter, digit, underscore or hyphen, and the
    // name must start and end with a lowercase letter. So "--print-head." gives --print-head,
    // while "a--bc" gives nothing. Single-dash toolkit options such as -platform are not counted.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*[a-z]"));
    for (auto match = option.globalMatch(text); match.hasNext();)
        options.insert(match.next().captured());
    return options;
}

} // namespace

class ProgramsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programs_data();
    // Both tests reuse the same one-column table, so each runs once per program.
    void helpAndVersionNeedNoDisplay_data() { programs_data(); }
    void helpAndVersionNeedNoDisplay();
    void manualPageListsTheOptionsOfHelp_data() { programs_data(); }
    void manualPageListsTheOptionsOfHelp();
    void commandLine_data();
    void commandLine();
    void aMissingWorkDirectoryIsRefusedBeforeAnyWindow();
    void theUserWorkDirectoryIsMadeOnceAndKept();
};

void ProgramsTest::programs_data()
{
    QTest::addColumn<QString>("program");
    for (const char *program : {"aos", "aos-check", "aos-convert", "aos-archive"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

void ProgramsTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, program);
    // The help text is checked against this directory below, so the program is expected to report
    // it as its work folder.
    aos::test::WorkingDirectory directory;

    const Run version = runProgram(program, {QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The version output must be exactly the program name, a space, the shared version string and
    // a newline, with exit code 0.
    QCOMPARE(version.out, program + u' ' + aos::programinfo::version() + u'\n');

    const Run help = runProgram(program, {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Использование")), qPrintable(help.out + help.err));
    // Help must name the work folder as an absolute path ending its line, and also the archive
    // database file inside it.
    QVERIFY(help.out.contains(u"Рабочая папка: " + QDir(directory.path()).absolutePath() + u'\n'));
    QVERIFY(help.out.contains(QDir(directory.path()).filePath(QStringLiteral("aos-archive.sqlite"))));
    QVERIFY(help.out.contains(QStringLiteral("--version")));
}

void ProgramsTest::manualPageListsTheOptionsOfHelp()
{
    QFETCH(QString, program);
    // Reads the page template named after the program, and fails with its path if the file cannot
    // be opened.
    QFile page(QStringLiteral(AOS_MANUAL_PAGES_DIR "/") + program + QStringLiteral(".1.in"));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QSet<QString> inPage = longOptions(QString::fromUtf8(page.readAll()));

    const Run help = runProgram(program, {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const QSet<QString> inHelp = longOptions(help.out);

    // The set differences are checked in both directions. The first names options the page
    // documents but help lacks; the second names options help shows that the page lacks. Each
    // failure message lists the extra option names.
    QVERIFY2(inPage - inHelp == QSet<QString>(), qPrintable(QStringList((inPage - inHelp).values()).join(u' ')));
    QVERIFY2(inHelp - inPage == QSet<QString>(), qPrintable(QStringList((inHelp - inPage).values()).join(u' ')));
}

void ProgramsTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("workDirectory");
    QTest::addColumn<bool>("userWorkDirectory");

    using Action = CommandLine::Action;
    // Each row gives the arguments, the expected action, the work folder and the user-folder flag.
    // Rows such as "both" and "help wins" show that the parser still records --workdir and
    // --user-workdir when the action is Mistake or Help.
    QTest::newRow("nothing") << QStringList() << int(Action::Run) << QString() << false;
    QTest::newRow("toolkit options pass")
        << QStringList{"-platform", "offscreen"} << int(Action::Run) << QString() << false;
    QTest::newRow("workdir") << QStringList{"--workdir", "/srv/exams"} << int(Action::Run) << "/srv/exams" << false;
    QTest::newRow("workdir=") << QStringList{"--workdir=/srv/exams"} << int(Action::Run) << "/srv/exams" << false;
    // --workdir as the last argument has no folder to take, so it is a mistake and the folder
    // stays empty.
    QTest::newRow("workdir without folder") << QStringList{"--workdir"} << int(Action::Mistake) << QString() << false;
    QTest::newRow("user workdir") << QStringList{"--user-workdir"} << int(Action::Run) << QString() << true;
    QTest::newRow("both") << QStringList{"--user-workdir", "--workdir", "x"} << int(Action::Mistake) << "x" << true;
    QTest::newRow("access code") << QStringList{"--set-access-code"} << int(Action::SetAccessCode) << QString()
                                 << false;
    QTest::newRow("access code in a folder")
        << QStringList{"--workdir", "d", "--set-access-code"} << int(Action::SetAccessCode) << "d" << false;
    QTest::newRow("system access code") << QStringList{"--set-access-code", "--system"}
                                        << int(Action::SetSystemAccessCode) << QString() << false;
    // --system is accepted only together with --set-access-code; on its own it is a mistake.
    QTest::newRow("system alone") << QStringList{"--system"} << int(Action::Mistake) << QString() << false;
    QTest::newRow("help wins") << QStringList{"--workdir", "d", "--help"} << int(Action::Help) << "d" << false;
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QString() << false;
}

void ProgramsTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, workDirectory);
    QFETCH(bool, userWorkDirectory);

    const CommandLine line = aos::parseCommandLine(arguments);
    // The action is compared as an int, matching the int column the table stores.
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.workDirectory, workDirectory);
    QCOMPARE(line.userWorkDirectory, userWorkDirectory);
    // A mistake always carries a text, and every other action carries none.
    QCOMPARE(line.mistake.isEmpty(), action != int(CommandLine::Action::Mistake));
}

void ProgramsTest::aMissingWorkDirectoryIsRefusedBeforeAnyWindow()
{
    // The folder does not exist, so the program must stop with exit code 2 and one line on
    // standard error. This works here without a display, so no window is needed to reach it.
    const Run run = runProgram(QStringLiteral("aos"), {QStringLiteral("--workdir"), QStringLiteral("/nonexistent/x")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("aos: нет рабочей папки /nonexistent/x\n"));
}

void ProgramsTest::theUserWorkDirectoryIsMadeOnceAndKept()
{
    QTemporaryDir home;
    // The parents of the target under the temporary home do not exist yet, so the call must create
    // the whole path.
    const QString target = home.filePath(QStringLiteral("share/aos/data"));
    aos::makeWorkDirectoryFromSample(QStringLiteral(AOS_DATA_DIR), target);
    QVERIFY(QFile::exists(target + QStringLiteral("/ptb.txt")));
    QVERIFY(QFile::exists(target + QStringLiteral("/pictures/sign_no_smoking.ico")));
    // Only data is left in the parent, hidden entries included, so the copy leaves no staging
    // folder beside it.
    QCOMPARE(QDir(home.filePath(QStringLiteral("share/aos")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("data")}); // no temporary folder left behind

    // The user's changes survive the next start, and nothing is copied over them.
    QVERIFY(QFile::remove(target + QStringLiteral("/ptb.txt")));
    // A second call on an existing folder must copy nothing: the removed file stays absent.
    aos::makeWorkDirectoryFromSample(QStringLiteral(AOS_DATA_DIR), target);
    QVERIFY(!QFile::exists(target + QStringLiteral("/ptb.txt")));

    // A folder it cannot write into is a clear failure, not a half-made directory.
    QVERIFY_THROWS_EXCEPTION(aos::AppError,
                             aos::makeWorkDirectoryFromSample(QStringLiteral(AOS_DATA_DIR), "/proc/aos/data"));
}

AOS_TEST_MAIN(ProgramsTest)
#include "tst_programs.moc"
