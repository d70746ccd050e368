/*
 * Builds the text the command-line programs print: the version, the --version line, and the help's
 * closing note on the working directory and the exam archive.
 */
#include "platform/programinfo.h"

#include <QDir>

namespace aos::programinfo {

QString version()
{
    return QStringLiteral(AOS_VERSION);
}

QString versionLine(QStringView program)
{
    return program + u' ' + version() + u'\n';
}

QString whereText(const QString &workingDirectory)
{
    // Made absolute and given native separators first, so the archive path joined onto it is
    // absolute and native too.
    const QString directory = QDir::toNativeSeparators(QDir(workingDirectory).absolutePath());
    return QStringLiteral("Рабочая папка: %1\n"
                          "Архив экзаменов: %2, или база PostgreSQL, если в рабочей папке\n"
                          "есть файл aos-archive.ini с ключом host.\n")
        .arg(directory, QDir::toNativeSeparators(QDir(directory).filePath(QStringLiteral("aos-archive.sqlite"))));
}

} // namespace aos::programinfo
