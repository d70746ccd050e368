#pragma once

#include <QString>

// Keeps two runs of the system from holding exams in one working directory at once (two
// seats on a shared folder, or a second start by mistake): they would write each other's
// exam files. The run that draws an exam's questions takes a lock file in the working
// directory and holds it until it ends; a lock left by a run that died is taken over.
namespace aos::examlock {

inline constexpr char kLockFile[] = "aos-exam.lock";

// Takes the lock for this run, or confirms it holds it. Throws AppError with
// inProgressText() when another run holds it.
void acquire();

// Gives the lock up when this run holds it.
void release();

// Throws AppError with inProgressText() when another run holds the lock; for entering
// knowledge control or the results.
void ensureNoOtherExam();

bool heldHere();

// "An exam is in progress in this folder", with the host and process of the holder.
QString inProgressText(const QString &host, qint64 process);

} // namespace aos::examlock
