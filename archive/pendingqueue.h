#pragma once

#include "archive/archiveoperation.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

// The archive writes that could not be made yet, in the working directory, in the order
// they were made: one JSON line each (UTF-8, ended with CR LF), appended whole through
// safefile, so that an exam that goes on without its archive loses nothing.
namespace aos::archive {

inline constexpr QLatin1StringView kQueueFile("aos-archive-queue.jsonl");

class PendingQueue
{
public:
    explicit PendingQueue(QString fileName = kQueueFile);

    bool isEmpty() const;

    // Every write waiting, oldest first. Throws AppError when the file cannot be read or a
    // line of it is not a write (the file is then left as it is, for the instructor).
    QList<ArchiveOperation> read() const;

    // Adds a write at the end, flushed to disk. Throws AppError.
    void append(const ArchiveOperation &operation);

    // Empties the queue once its writes are in the archive.
    void clear();

private:
    QString m_fileName;
};

} // namespace aos::archive
