/*
 * Replacement and Append make file writes all-or-nothing, and failure() turns the errno of
 * whichever step failed into the AppError thrown. Opens, writes, file flushes, truncations and
 * renames go through s_calls, a table that starts at the real system calls and that setSystemCalls
 * can swap. Replacement creates an exclusive temporary beside the target, writes it through
 * writeAll, then flushes and closes it. commit() renames the temporary over the target and flushes
 * the folder; until then the destructor unlinks whatever m_temporary still names. Append records
 * the file's size before writing so that undo() can truncate back to it.
 */
#include "platform/safefile.h"

#include "platform/apperror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace aos::safefile {
namespace {

// open is wrapped in a lambda because ::open is variadic, so its address does not match the
// three-argument pointer type.
const SystemCalls kSystemCalls{
    [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    &::write,
    &::fsync,
    &::ftruncate,
    &std::rename,
    &::link,
};

// Never null, because setSystemCalls turns nullptr back into kSystemCalls; callers dereference it
// unchecked.
const SystemCalls *s_calls = &kSystemCalls;

// After ENOENT this tells a missing file from a missing folder: for "/a/b/x.txt" it checks whether
// "/a/b" exists.
bool folderExists(const QString &fileName)
{
    return QFileInfo(fileName).absoluteDir().exists();
}

} // namespace

AppError failure(int error, const QString &fileName)
{
    switch (error) {
    case ENOENT:
        return folderExists(fileName) ? AppError::fileNotFound() : AppError::pathNotFound();
    case ENOTDIR:
        return AppError::pathNotFound();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        return AppError::diskFull();
    default: // EACCES, EPERM, EROFS, ELOOP (a link), EISDIR, ...
        return AppError::fileAccessDenied();
    }
}

// Loops because write may store fewer bytes than asked: 10 bytes written as 6 and then 4 advance
// data by 6 and end with left at 0. EINTR retries, and a return of 0 counts as ENOSPC so the loop
// cannot spin forever.
int writeAll(int descriptor, QByteArrayView content)
{
    const char *data = content.data();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = s_calls->write(descriptor, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= written;
    }
    return 0;
}

namespace {

// Makes a renamed directory entry itself survive a power cut.
void syncFolderOf(const QString &fileName)
{
    // A folder that cannot be opened or flushed is ignored, because the rename has already taken
    // effect.
    const int folder = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

QByteArray temporaryNameBeside(const QByteArray &target)
{
    // A random 64-bit number in base 36 has at most 13 characters, which fits the 1 to 32 [0-9a-z]
    // that removeLeftovers matches.
    return target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".new";
}

} // namespace

const SystemCalls *setSystemCalls(const SystemCalls *calls)
{
    // Returns the previous table so that a test can put it back.
    return std::exchange(s_calls, calls ? calls : &kSystemCalls);
}

const SystemCalls &systemCalls()
{
    return *s_calls;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Replacement::Replacement(const QString &fileName, QByteArrayView content)
    : m_target(fileName)
{
    const QByteArray target = QFile::encodeName(fileName);
    struct stat old
    {
    };
    // lstat, not stat, so that a link under the name is seen as a link rather than as the file it
    // points to.
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists) {
        // A link is refused rather than replaced: it may have been planted to redirect the
        // write, and nothing of the system makes one. A file the instructor made read-only
        // stays as it is, even for a user whose rights would allow the rename.
        if (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0)
            throw AppError::fileAccessDenied();
    } else if (errno != ENOENT) {
        // Any other lstat error, such as EACCES on a folder in the path, is reported as itself.
        throw failure(errno, fileName);
    } else if (!folderExists(fileName)) {
        throw AppError::pathNotFound();
    }

    // A fresh name, created exclusively, so that nothing planted under it is written through.
    int descriptor = -1;
    // At most 9 attempts. Each EEXIST draws a new name; any other error, or EEXIST on the ninth
    // attempt, throws.
    for (int attempt = 0; descriptor < 0; ++attempt) {
        m_temporary = temporaryNameBeside(target);
        // O_EXCL refuses any existing entry and O_NOFOLLOW refuses a link. A replacing file stays
        // 0600 until fchmod gives it the old file's mode; a new file gets 0666 less the umask.
        descriptor = s_calls->open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   exists ? 0600 : 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == 8)) {
            const int error = errno;
            m_temporary.clear();
            throw failure(error, fileName);
        }
    }
    if (exists)
        ::fchmod(descriptor, old.st_mode & 07777);

    // The content is flushed and closed before commit() can rename it, so the name never points at
    // data not yet on disk. The first error is kept.
    int error = writeAll(descriptor, content);
    if (error == 0 && s_calls->fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    // Clearing m_temporary keeps the destructor from unlinking the file a second time.
    if (error != 0) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        throw failure(error, fileName);
    }
}

Replacement::~Replacement()
{
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

void Replacement::commit()
{
    // rename() puts a new entry in the place of whatever stands under the name, a link
    // included, and never writes through it.
    if (s_calls->rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0)
        throw failure(errno, m_target);
    // This is cleared only after the rename succeeds; if the rename throws, the destructor still
    // removes the temporary.
    m_temporary.clear();
    syncFolderOf(m_target);
}

void removeLeftovers(const QString &folder)
{
    // Matches only names that temporaryNameBeside makes; the "*.new" filter below just narrows the
    // listing.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.[0-9a-z]{1,32}\\.new$"));
    const QDateTime minuteAgo = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.new")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        // Links are skipped, and the results of the removals are ignored.
        if (temporary.match(file.fileName()).hasMatch() && !file.isSymLink() && file.lastModified() < minuteAgo)
            QFile::remove(file.absoluteFilePath());
    }
}

void replace(const QString &fileName, QByteArrayView content)
{
    // The temporary object lives to the end of the statement, so a commit that throws still has
    // its file removed.
    Replacement(fileName, content).commit();
}

Append::Append(const QString &fileName, QByteArrayView content)
{
    // Without O_CREAT, a missing file fails with ENOENT. O_NOFOLLOW refuses a link in the last
    // part of the path.
    m_descriptor = s_calls->open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                                 0);
    if (m_descriptor < 0)
        throw failure(errno, fileName);
    struct stat file
    {
    };
    // fstat checks the descriptor that was actually opened, so a FIFO or device is refused
    // whatever the name points to later.
    if (::fstat(m_descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
        ::close(std::exchange(m_descriptor, -1));
        throw AppError::fileAccessDenied();
    }
    m_sizeBefore = file.st_size;

    int error = writeAll(m_descriptor, content);
    if (error == 0 && s_calls->fsync(m_descriptor) != 0)
        error = errno;
    if (error != 0) {
        // With O_APPEND, a partial write leaves bytes past m_sizeBefore, so the file is cut back
        // before the descriptor is closed.
        undo();
        ::close(std::exchange(m_descriptor, -1));
        throw failure(error, fileName);
    }
}

Append::~Append()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void Append::undo() noexcept
{
    // Failures are swallowed because a noexcept undo cannot report them; after the destructor has
    // closed the descriptor, undo does nothing.
    if (m_descriptor >= 0 && s_calls->ftruncate(m_descriptor, m_sizeBefore) == 0)
        s_calls->fsync(m_descriptor);
}

} // namespace aos::safefile
