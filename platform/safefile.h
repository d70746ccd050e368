#pragma once

#include "platform/apperror.h"

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

// Writing the files an exam depends on so that no crash, full disk or planted link can leave
// one half written or send its content elsewhere:
// - a file is replaced by writing the new content beside it under a fresh name, flushing it
//   to disk and renaming it over the old one, so that either the old or the new content
//   stands under the name at every moment;
// - an append is whole or nothing: a failed one cuts the file back to its old size;
// - no write ever follows a symbolic link, and a read-only file is never replaced.
// Failures throw AppError with the message chosen from the error that occurred.
namespace aos::safefile {

// The system calls the writes go through. Tests install their own to fail, or to stop the
// process, at any chosen step.
struct SystemCalls
{
    int (*open)(const char *path, int flags, mode_t mode);
    ssize_t (*write)(int descriptor, const void *data, size_t size);
    int (*fsync)(int descriptor);
    int (*ftruncate)(int descriptor, off_t size);
    int (*rename)(const char *from, const char *to);
    int (*link)(const char *from, const char *to);
};

// Installs `calls` (not owned; nullptr restores the system's) and returns the ones replaced.
const SystemCalls *setSystemCalls(const SystemCalls *calls);

// The calls in force, for other writers that must fail or stop where the tests say.
const SystemCalls &systemCalls();

// The user's message for a create, write, link or rename of `fileName` that failed with
// `error` (an errno value): "Disk full", "File access denied", "Path not found" or "File
// not found".
AppError failure(int error, const QString &fileName);

// Writes all of `content` through systemCalls(); returns 0, or the error that stopped it.
int writeAll(int descriptor, QByteArrayView content);

// A write past the process's file-size limit otherwise kills it with SIGXFSZ before any
// message can be shown; ignored, the write fails and is reported like a full disk.
void ignoreFileSizeSignal();

// The new content of a file, written in full and flushed beside it; commit() puts it in the
// file's place. Dropped uncommitted, it is removed and the file stays as it was.
class Replacement
{
public:
    // Throws AppError ("File access denied" for a link, a read-only file or a folder that
    // cannot be written; "Path not found"; "Disk full").
    Replacement(const QString &fileName, QByteArrayView content);
    ~Replacement();

    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    // Throws AppError when the rename fails; the old file then stands unchanged.
    void commit();

private:
    QString m_target;
    QByteArray m_temporary; // encoded path; empty once committed or removed
};

// Removes from `folder` the temporary files that writes cut short by a kill left behind
// ("<name>.<random>.new"), once they are older than a minute: a younger one may belong to a
// write under way in another run. Failures are ignored.
void removeLeftovers(const QString &folder);

// Replaces the file's content in one step (see Replacement).
void replace(const QString &fileName, QByteArrayView content);

// Content appended to an existing file and flushed to disk; undo() cuts the file back to
// its size before the append.
class Append
{
public:
    // Throws AppError ("File not found" when the file does not exist); on failure the file
    // is as it was before.
    Append(const QString &fileName, QByteArrayView content);
    ~Append();

    Append(const Append &) = delete;
    Append &operator=(const Append &) = delete;

    void undo() noexcept;

private:
    int m_descriptor = -1;
    off_t m_sizeBefore = 0;
};

} // namespace aos::safefile
