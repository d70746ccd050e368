#pragma once

#include <QString>
#include <QStringList>

namespace aos {

// What the command line asks of the application, read before any window system is touched,
// so that --help and --version answer on a machine without a display.
struct CommandLine
{
    enum class Action { Run, Help, Version, SetAccessCode, SetSystemAccessCode, Mistake };

    Action action = Action::Run;
    QString workDirectory;          // --workdir ПАПКА; empty: the folder the program was started in
    bool userWorkDirectory = false; // --user-workdir
    QString mistake;                // for Action::Mistake, what is wrong
};

// Reads our own options from `arguments` (without the program name). Anything else is left
// to the toolkit, which takes its own options (-platform, -style) from the same list.
CommandLine parseCommandLine(const QStringList &arguments);

// The text of `aos --help`, without the closing lines about the working directory.
QString usageText();

// The user's own working directory: $XDG_DATA_HOME/aos/data, by default ~/.local/share/aos/data.
QString userWorkDirectory();

// The sample working directory installed with the program (share/aos/data beside bin/), or
// empty when there is none (a program run from its build folder).
QString installedSampleDirectory();

// Makes `target` a copy of `sample` unless it exists already; an existing directory is kept
// as it is, whatever it holds. The copy is made under a temporary name and renamed when whole,
// so a run killed half way leaves no half-made working directory. Throws AppError.
void makeWorkDirectoryFromSample(const QString &sample, const QString &target);

} // namespace aos
