#include "exam/examlock.h"

#include "platform/apperror.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace aos::examlock {
namespace {

// This run's lock, with the path it was taken under: the working directory may change later.
std::unique_ptr<QLockFile> s_held;

std::unique_ptr<QLockFile> lockInWorkingDirectory()
{
    auto lock = std::make_unique<QLockFile>(QDir::current().absoluteFilePath(QString::fromLatin1(kLockFile)));
    // Only a dead holder makes a lock stale, however long an exam lasts.
    lock->setStaleLockTime(0);
    return lock;
}

AppError heldElsewhere(const QLockFile &lock)
{
    qint64 process = 0;
    QString host;
    QString application;
    lock.getLockInfo(&process, &host, &application);
    return AppError(inProgressText(host, process));
}

} // namespace

QString inProgressText(const QString &host, qint64 process)
{
    return QStringLiteral("В этой папке идёт экзамен (компьютер %1, процесс %2). "
                          "Дождитесь его окончания или работайте в другой папке.")
        .arg(host.isEmpty() ? QStringLiteral("?") : host)
        .arg(process);
}

bool heldHere()
{
    return s_held && s_held->isLocked()
           && s_held->fileName() == QDir::current().absoluteFilePath(QString::fromLatin1(kLockFile));
}

void acquire()
{
    if (heldHere())
        return;
    release();
    std::unique_ptr<QLockFile> lock = lockInWorkingDirectory();
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            throw heldElsewhere(*lock);
        throw AppError::fileAccessDenied();
    }
    s_held = std::move(lock);
}

void release()
{
    s_held.reset();
}

void ensureNoOtherExam()
{
    if (heldHere())
        return;
    std::unique_ptr<QLockFile> probe = lockInWorkingDirectory();
    if (probe->tryLock(0))
        probe->unlock();
    else if (probe->error() == QLockFile::LockFailedError)
        throw heldElsewhere(*probe);
    // A folder where no lock can be made holds no exam of another run either.
}

} // namespace aos::examlock
