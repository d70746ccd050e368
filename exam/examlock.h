#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Keeps two runs of the system from holding exams in one working directory at once (two
// seats on a shared folder, or a second start by mistake): they would write each other's
// exam files. The run that draws an exam's questions takes a lock file in the working
// directory and holds it until it ends.
//
// - The lock is written whole or not at all: its content (process, host, since when, the
//   system's tag) goes to a fresh file beside it, flushed, then linked under the lock's name.
//   link() fails when a lock stands already, so two runs never both create it.
// - The holder keeps the file open with flock() while it holds the lock: the system drops
//   that hold when the run dies, however it dies. A lock nobody holds is stale when its
//   content cannot be read (a run stopped while writing it) or names a process of this
//   computer that no longer runs; it is taken over then. Whoever takes a stale lock over holds
//   its flock while replacing it, so of two runs racing for it only one gets it.
// - A lock of another computer cannot be proved dead from here (its flock need not reach
//   over the network): it is never taken over silently. The instructor may take it over
//   with the access code, after being told what that would do to an exam running there.
namespace aos::examlock {

inline constexpr char kLockFile[] = "aos-exam.lock";

// The run a lock names.
struct Holder
{
    QString host; // empty when the lock cannot be read
    qint64 process = 0;
    QDateTime since; // UTC
    bool onThisHost = false;
    // Whether the run is known to be alive: its flock is seen, or its process here runs.
    bool running = false;

    // When it took the lock, in local time: "dd.MM.yyyy HH:mm".
    QString sinceText() const;
};

// Takes the lock for this run, or confirms it holds it; a stale lock is taken over. Throws
// AppError with inProgressText() when another run holds it, or with the message of a
// failed write ("Disk full", "File access denied", ...).
void acquire();

// Gives the lock up when this run holds it; a lock that meanwhile was taken over stays.
void release();

// Where the lock stops whom: anywhere, or on this computer only (another computer's lock is
// then left for the access code window, which may take it over).
enum class Reach { AnyComputer, ThisComputer };

// Throws AppError with inProgressText() when another run holds the lock; for entering
// knowledge control or the results.
void ensureNoOtherExam(Reach reach = Reach::AnyComputer);

bool heldHere();

// Who holds the lock, when another run does; nothing when it is free, stale or this run's.
std::optional<Holder> otherHolder();

// Replaces another computer's lock with this run's, for when the instructor has confirmed
// that no exam runs there. Throws AppError as acquire() does when a run of this computer
// holds it, or one seen running.
void takeOver();

// "An exam is in progress in this folder", naming the holder and, for another computer's
// lock that may be left over, how the instructor can take it over.
QString inProgressText(const Holder &holder);

} // namespace aos::examlock
