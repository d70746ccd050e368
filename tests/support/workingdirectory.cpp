/*
 * Gives each test a temporary directory that is the current directory while the object lives. Its
 * helpers write, read and check files by names relative to that directory, including text in code
 * page 1251 with CR LF line ends, as the system writes it.
 */
#include "support/workingdirectory.h"

#include "exam/examlock.h"
#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace aos::test {

WorkingDirectory::WorkingDirectory()
    : m_previous(QDir::currentPath())
{
    // Without the directory the test cannot run apart from the real files, so the process stops.
    if (!m_directory.isValid())
        qFatal("cannot create a temporary working directory");
    QDir::setCurrent(m_directory.path());
}

WorkingDirectory::~WorkingDirectory()
{
    // An exam lock this run took in the folder goes with it.
    if (QDir::current() == QDir(path()))
        examlock::release();
    // The body runs before the members are destroyed, so the previous directory is current again
    // before QTemporaryDir removes the folder.
    QDir::setCurrent(m_previous);
}

void WorkingDirectory::write(const QString &fileName, const QByteArray &bytes) const
{
    const QString fullName = QDir(path()).filePath(fileName);
    // Folders named in fileName, as in "a/b.txt", are made first.
    QDir().mkpath(QFileInfo(fullName).absolutePath());
    QFile file(fullName);
    // A failed open or a short write stops the process, so a test never goes on with a partly
    // written file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(fullName));
}

void WorkingDirectory::writeLines(const QString &fileName, const QStringList &lines) const
{
    write(fileName, cp1251Lines(lines));
}

QByteArray WorkingDirectory::read(const QString &fileName) const
{
    QFile file(QDir(path()).filePath(fileName));
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WorkingDirectory::exists(const QString &fileName) const
{
    return QFileInfo::exists(QDir(path()).filePath(fileName));
}

void WorkingDirectory::copyFixture(const QString &fixtureName) const
{
    QFile fixture(QStringLiteral(AOS_FIXTURES_DIR "/") + fixtureName);
    if (!fixture.open(QIODevice::ReadOnly))
        qFatal("missing test fixture %s", qPrintable(fixtureName));
    write(fixtureName, fixture.readAll());
}

QByteArray cp1251Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return bytes;
}

} // namespace aos::test
