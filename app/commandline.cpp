/*
 * Parses the program's own options, builds the help text, and finds or creates the working
 * directory. parseCommandLine scans the arguments once, returns at once for help or version, and
 * checks combinations only after the loop; unknown arguments are skipped.
 * makeWorkDirectoryFromSample copies a sample, such as the one installedSampleDirectory finds,
 * into a temporary sibling folder and renames it into place when complete.
 */
#include "app/commandline.h"

#include "platform/apperror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace aos {

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // The lambda records the error on line and returns it, so each `return mistake(...)` ends
    // parsing with that error.
    const auto mistake = [&line](const QString &text) {
        line.action = CommandLine::Action::Mistake;
        line.mistake = text;
        return line;
    };
    bool accessCode = false;
    bool system = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The first --help or --version returns at once, even if a bad option follows it. An
        // earlier error still wins, and "--workdir --help" takes "--help" as the folder.
        if (argument == u"--help" || argument == u"-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == u"--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (argument == u"--workdir") {
            // A later --workdir in either form replaces an earlier one.
            if (i + 1 == arguments.size() || arguments[i + 1].isEmpty())
                return mistake(QStringLiteral("после --workdir не указана папка"));
            line.workDirectory = arguments[++i];
        } else if (argument.startsWith(u"--workdir=")) {
            // mid(10) drops the ten characters of "--workdir=", so "--workdir=x" gives "x" and a
            // bare "--workdir=" is an error.
            line.workDirectory = argument.mid(10);
            if (line.workDirectory.isEmpty())
                return mistake(QStringLiteral("после --workdir не указана папка"));
        } else if (argument == u"--user-workdir") {
            line.userWorkDirectory = true;
        } else if (argument == u"--set-access-code") {
            accessCode = true;
        } else if (argument == u"--system") {
            system = true;
        }
    }
    // The combination checks run after the loop, so the order of the options does not matter.
    if (!line.workDirectory.isEmpty() && line.userWorkDirectory)
        return mistake(QStringLiteral("укажите что-то одно: --workdir или --user-workdir"));
    if (system && !accessCode)
        return mistake(QStringLiteral("--system задаётся только вместе с --set-access-code"));
    // --set-access-code replaces Run; --system only chooses the computer-wide variant.
    if (accessCode)
        line.action = system ? CommandLine::Action::SetSystemAccessCode : CommandLine::Action::SetAccessCode;
    return line;
}

QString usageText()
{
    // %1 is filled with the user working directory in native separators.
    return QStringLiteral(R"(Использование: aos [--workdir ПАПКА | --user-workdir] [--set-access-code [--system]]

Обучение и контроль знаний персонала химического цеха. Программа работает в рабочей
папке: банки вопросов, списки персонала, картинки, протоколы экзаменов и архив
экзаменов лежат в ней. Без параметров рабочая папка — та, в которой программа запущена.

  --workdir ПАПКА     работать в этой папке (например, в общей папке экзаменов
                      нескольких мест)
  --user-workdir      работать в своей рабочей папке (%1);
                      при первом запуске она создаётся из образца, установленного
                      с программой, и дальше сохраняется
  --set-access-code   задать новый код доступа к контролю знаний и результатам
                      (вводится без отображения) для рабочей папки
      --system        для всего компьютера: /etc/aos/aos-access.ini (нужны права
                      администратора)
  --help              показать эту справку
  --version           показать версию программы
)")
        .arg(QDir::toNativeSeparators(userWorkDirectory()));
}

QString userWorkDirectory()
{
    // XDG_DATA_HOME or ~/.local/share; GenericDataLocation gives it without an application object.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/aos/data");
}

QString installedSampleDirectory()
{
    // Beside the installed program first, so that a package unpacked under another prefix
    // still finds its own sample; then where this build installs.
    const QString programDirectory = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // The candidates are tried in order, and the first existing directory is returned
    // canonicalised; if neither exists the result is empty.
    const QStringList candidates = {
        programDirectory + QStringLiteral("/../" AOS_INSTALL_DATADIR "/aos/data"),
        QStringLiteral(AOS_INSTALL_FULL_DATADIR "/aos/data"),
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).canonicalPath();
    }
    return {};
}

void makeWorkDirectoryFromSample(const QString &sample, const QString &target)
{
    // Any existing entry at target, even a plain file, makes this return without change.
    if (QFileInfo::exists(target))
        return;
    const QString parent = QFileInfo(target).absolutePath();
    // The temporary folder sits beside target, so the final step is a rename within one directory.
    // The UUID keeps runs made at the same time apart.
    const QString partial = parent + QStringLiteral("/.aos-data-") + QUuid::createUuid().toString(QUuid::Id128);
    // fail removes the partial copy and returns the error for the caller to throw.
    const auto fail = [&partial, &target](const QString &why) {
        QDir(partial).removeRecursively();
        return AppError(QStringLiteral("Не удалось создать рабочую папку %1: %2").arg(target, why));
    };
    if (!QDir().mkpath(partial))
        throw fail(QStringLiteral("нет права писать в %1").arg(parent));
    // Hidden entries are included so dot files are copied too. Subdirectories walks the whole
    // tree, and mkpath also makes any missing parent of a directory.
    QDirIterator entries(sample, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString from = entries.next();
        const QString to = partial + u'/' + QDir(sample).relativeFilePath(from);
        const bool copied = entries.fileInfo().isDir() ? QDir().mkpath(to) : QFile::copy(from, to);
        if (!copied)
            throw fail(QStringLiteral("не скопирован %1").arg(from));
        // The installed sample is read-only; the working copy is the user's to change.
        if (!entries.fileInfo().isDir())
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    // If the rename fails because target now exists as a directory, that copy is kept and the
    // temporary one is removed.
    if (!QDir().rename(partial, target)) {
        if (QFileInfo(target).isDir()) { // another run made it at the same moment: use that one
            QDir(partial).removeRecursively();
            return;
        }
        throw fail(QStringLiteral("не переименована временная папка %1").arg(partial));
    }
}

} // namespace aos
