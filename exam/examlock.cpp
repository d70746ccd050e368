#include "exam/examlock.h"

#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace aos::examlock {
namespace {

// The first line of every lock the system writes.
constexpr char kTag[] = "aos exam lock";
// A lock is four short lines; anything longer is not one.
constexpr qsizetype kLongestLock = 4096;
// A lock held while its content says it was left over is being taken over, or looked at, by
// another run right now: it is looked at again for a while before it counts as held.
constexpr int kLookingAttempts = 50;
constexpr unsigned long kLookingPauseMs = 20;

// An open file, closed with this.
class Descriptor
{
public:
    Descriptor() = default;
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        reset(std::exchange(other.m_descriptor, -1));
        return *this;
    }

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    void reset(int descriptor = -1)
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = descriptor;
    }

private:
    int m_descriptor = -1;
};

QByteArray lockPath()
{
    return QFile::encodeName(QDir::current().absoluteFilePath(QString::fromLatin1(kLockFile)));
}

// Whether `path` still names the file open as `file`: a lock may be given up or replaced
// between being opened and being looked at.
bool stillNames(const QByteArray &path, int file)
{
    struct stat named
    {
    };
    struct stat open
    {
    };
    return ::lstat(path.constData(), &named) == 0 && ::fstat(file, &open) == 0 && named.st_dev == open.st_dev
           && named.st_ino == open.st_ino;
}

bool processRuns(qint64 process)
{
    const auto id = pid_t(process);
    return process > 0 && id == process && (::kill(id, 0) == 0 || errno == EPERM);
}

QByteArray contentOfThisRun()
{
    return QByteArray(kTag) + '\n' + QByteArray::number(qint64(::getpid())) + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n'
           + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
}

// The run a lock's content names; nothing when it is not a whole lock of the system.
std::optional<Holder> holderNamedBy(const QByteArray &content)
{
    if (!content.endsWith('\n'))
        return {};
    const QList<QByteArray> lines = content.chopped(1).split('\n');
    if (lines.size() != 4 || lines[0] != kTag)
        return {};
    bool isNumber = false;
    const qint64 process = lines[1].toLongLong(&isNumber);
    const QDateTime since = QDateTime::fromString(QString::fromLatin1(lines[3]), Qt::ISODate);
    if (!isNumber || process <= 0 || !since.isValid())
        return {};
    Holder holder;
    holder.host = QString::fromUtf8(lines[2]);
    holder.process = process;
    holder.since = since.toUTC();
    holder.onThisHost = holder.host == QSysInfo::machineHostName();
    return holder;
}

QByteArray readLock(int file)
{
    QByteArray content(kLongestLock + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < content.size()) {
        const ssize_t got = ::pread(file, content.data() + size, size_t(content.size() - size), off_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    return size > kLongestLock ? QByteArray() : content.first(size);
}

// The lock found under its name, open, as it stood when looked at.
struct Standing
{
    Descriptor file; // not open when no lock stands
    // Another run holds its flock; when not, this one holds it for as long as the file is open.
    bool held = false;
    std::optional<Holder> holder; // nothing when the content cannot be read
};

// Whether a lock's content says its run has ended: a run stopped while writing it, or a
// process of this computer that no longer runs.
bool looksLeftOver(const std::optional<Holder> &holder)
{
    return !holder || (holder->onThisHost && !processRuns(holder->process));
}

Standing lookAt(const QByteArray &path)
{
    for (int attempt = 1;; ++attempt) {
        Standing lock;
        // Open for writing where it may be: some network file systems grant an exclusive
        // flock only on such a file.
        int file = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0 && (errno == EACCES || errno == EROFS))
            file = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0) {
            if (errno == ENOENT)
                return lock;
            throw safefile::failure(errno, QFile::decodeName(path));
        }
        lock.file.reset(file);
        struct stat status
        {
        };
        if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
            throw AppError::fileAccessDenied();
        // Where the file system has no flock, the content alone tells.
        lock.held = ::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        const bool settled = attempt == kLookingAttempts;
        if (!stillNames(path, file) && !settled)
            continue;
        lock.holder = holderNamedBy(readLock(file));
        if (lock.held && looksLeftOver(lock.holder) && !settled) {
            QThread::msleep(kLookingPauseMs);
            continue;
        }
        return lock;
    }
}

// Whether the lock may be replaced: nobody holds it and its run has ended, or it is another
// computer's and `overOtherComputer`.
bool isStale(const Standing &lock, bool overOtherComputer)
{
    if (lock.held)
        return false;
    if (looksLeftOver(lock.holder))
        return true;
    return overOtherComputer && !lock.holder->onThisHost;
}

Holder holderOf(const Standing &lock)
{
    Holder holder = lock.holder.value_or(Holder{});
    holder.running = lock.held || (holder.onThisHost && processRuns(holder.process));
    return holder;
}

// This run's lock, with the path it was taken under: the working directory may change later.
struct HeldLock
{
    Descriptor file; // holds the flock
    QByteArray path;

    // At the run's end the lock goes with it.
    ~HeldLock() { giveUp(); }

    void giveUp()
    {
        // A lock another computer took over meanwhile is its own now.
        if (file.isOpen() && stillNames(path, file.get()))
            ::unlink(path.constData());
        file.reset();
        path.clear();
    }
};

HeldLock s_held;

// Puts this run's lock in the place of a free or stale one.
void take(bool overOtherComputer)
{
    if (heldHere())
        return;
    s_held.giveUp();
    const QByteArray path = lockPath();
    const QString fileName = QFile::decodeName(path);
    const safefile::SystemCalls &calls = safefile::systemCalls();

    // Written whole under a fresh name beside the lock first, so that no lock stands half
    // written, and held from the start, so that none stands without its hold.
    Descriptor file;
    QByteArray temporary;
    for (int attempt = 0; !file.isOpen(); ++attempt) {
        temporary = path + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".new";
        file.reset(calls.open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!file.isOpen() && (errno != EEXIST || attempt == 8))
            throw safefile::failure(errno, fileName);
    }
    const auto removeTemporary = qScopeGuard([&temporary] {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
    });
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    int error = safefile::writeAll(file.get(), contentOfThisRun());
    if (error == 0 && calls.fsync(file.get()) != 0)
        error = errno;
    if (error != 0)
        throw safefile::failure(error, fileName);

    while (calls.link(temporary.constData(), path.constData()) != 0) {
        if (errno != EEXIST)
            throw safefile::failure(errno, fileName);
        const Standing standing = lookAt(path);
        if (!standing.file.isOpen())
            continue; // given up meanwhile
        if (!isStale(standing, overOtherComputer))
            throw AppError(inProgressText(holderOf(standing)));
        // Its flock, held here, keeps every other run from replacing it meanwhile.
        if (calls.rename(temporary.constData(), path.constData()) != 0)
            throw safefile::failure(errno, fileName);
        temporary.clear();
        break;
    }
    s_held.file = std::move(file);
    s_held.path = path;
}

} // namespace

QString Holder::sinceText() const
{
    return since.isValid() ? since.toLocalTime().toString(u"dd.MM.yyyy HH:mm") : QStringLiteral("?");
}

QString inProgressText(const Holder &holder)
{
    if (holder.process == 0) // held, but its content cannot be read
        return QStringLiteral("В этой папке идёт экзамен. Дождитесь его окончания или работайте в другой папке.");
    if (holder.onThisHost || holder.running)
        return QStringLiteral("В этой папке идёт экзамен (компьютер %1, процесс %2, с %3). "
                              "Дождитесь его окончания или работайте в другой папке.")
            .arg(holder.host, QString::number(holder.process), holder.sinceText());
    return QStringLiteral("В этой папке идёт экзамен на компьютере %1 (с %2). "
                          "Дождитесь его окончания или работайте в другой папке. "
                          "Если на том компьютере экзамен не идёт, преподаватель может снять блокировку: "
                          "войдите в «Контроль знаний» и введите код доступа.")
        .arg(holder.host, holder.sinceText());
}

bool heldHere()
{
    return s_held.file.isOpen() && s_held.path == lockPath() && stillNames(s_held.path, s_held.file.get());
}

void acquire()
{
    take(false);
}

void takeOver()
{
    take(true);
}

void release()
{
    s_held.giveUp();
}

std::optional<Holder> otherHolder()
{
    if (heldHere())
        return {};
    try {
        const Standing standing = lookAt(lockPath());
        if (!standing.file.isOpen() || isStale(standing, false))
            return {};
        return holderOf(standing);
    } catch (const AppError &) {
        // A lock that cannot even be looked at names nobody; taking the lock reports it.
        return {};
    }
}

void ensureNoOtherExam(Reach reach)
{
    const std::optional<Holder> holder = otherHolder();
    if (!holder)
        return;
    if (reach == Reach::ThisComputer && !holder->onThisHost && !holder->running)
        return;
    throw AppError(inProgressText(*holder));
}

} // namespace aos::examlock
