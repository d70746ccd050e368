/*
 * Entry point of the program. It decodes the arguments into a CommandLine and answers a mistake,
 * the version or help without touching any directory. Otherwise it moves into the working
 * directory, then either sets an access code from the terminal or runs the windowed application. A
 * command-line mistake and a working directory that cannot be made or entered both end with exit
 * code 2.
 */
#include "app/commandline.h"
#include "app/startup.h"
#include "exam/accesscode.h"
#include "platform/apperror.h"
#include "platform/programinfo.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Prints the parse error and then the usage text to stderr; the 2 it returns is the same code main
// gives when the working directory fails.
int mistake(const QString &text)
{
    print(stderr, QStringLiteral("aos: %1\n\n%2").arg(text, aos::usageText()));
    return 2;
}

// Moves into the working directory the command line names, making the user's own from the
// installed sample on first use. Returns false, having said why, when it cannot.
bool enterWorkDirectory(const aos::CommandLine &line)
{
    QString directory = line.workDirectory;
    // With the user's directory chosen, line.workDirectory is ignored. Only a directory that does
    // not exist yet is made from the sample; an existing one is used as it is.
    if (line.userWorkDirectory) {
        directory = aos::userWorkDirectory();
        if (!QFileInfo::exists(directory)) {
            const QString sample = aos::installedSampleDirectory();
            if (sample.isEmpty()) {
                print(stderr, QStringLiteral("aos: не найден образец рабочей папки (share/aos/data), из "
                                             "которого создаётся %1\n")
                                  .arg(directory));
                return false;
            }
            try {
                aos::makeWorkDirectoryFromSample(sample, directory);
            } catch (const aos::AppError &error) {
                print(stderr, u"aos: " + error.text() + u'\n');
                return false;
            }
        }
    }
    // An empty directory skips the change, so the run stays in the directory it was started in.
    if (!directory.isEmpty() && !QDir::setCurrent(directory)) {
        print(stderr, QStringLiteral("aos: нет рабочей папки %1\n").arg(directory));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    aos::safefile::ignoreFileSizeSignal();
    // argv[0] is skipped, and each argument is decoded from the local 8-bit encoding, the same one
    // print writes in.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const aos::CommandLine line = aos::parseCommandLine(arguments);

    // These three actions return before the working directory is entered, so they still work when
    // it is missing; help names the directory that would be used.
    switch (line.action) {
    case aos::CommandLine::Action::Mistake:
        return mistake(line.mistake);
    case aos::CommandLine::Action::Version:
        print(stdout, aos::programinfo::versionLine(u"aos"));
        return 0;
    case aos::CommandLine::Action::Help: {
        const QString directory = line.userWorkDirectory         ? aos::userWorkDirectory()
                                  : line.workDirectory.isEmpty() ? QDir::currentPath()
                                                                 : line.workDirectory;
        print(stdout, aos::usageText() + u'\n' + aos::programinfo::whereText(directory));
        return 0;
    }
    default:
        break;
    }
    if (!enterWorkDirectory(line))
        return 2;
    // The instructor's one command: a new access code, typed without echo, for the working
    // directory or, with --system, for the whole machine.
    if (line.action == aos::CommandLine::Action::SetAccessCode)
        return aos::accesscode::setFromTerminal(aos::accesscode::Scope::WorkingDirectory);
    if (line.action == aos::CommandLine::Action::SetSystemAccessCode)
        return aos::accesscode::setFromTerminal(aos::accesscode::Scope::System);
    // The access-code actions have already returned above, so only a run with no special action
    // reaches the event loop.
    return aos::runApplication(argc, argv);
}
