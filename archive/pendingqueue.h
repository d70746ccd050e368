#pragma once

#include "archive/archiveoperation.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>

// The archive writes that could not be made yet, in the working directory, in the order
// they were made: one JSON line each (UTF-8, ended with CR LF), each appended whole in one
// write and cut back on failure, so that an exam that goes on without its archive loses
// nothing. What cannot be delivered (a line a kill tore, a write the archive refused) is
// kept aside in a second file for the instructor, and never holds up the rest.
namespace aos::archive {

inline constexpr QLatin1StringView kQueueFile("aos-archive-queue.jsonl");
inline constexpr QLatin1StringView kAsideFile("aos-archive-aside.jsonl");

class PendingQueue
{
public:
    explicit PendingQueue(QString fileName = kQueueFile, QString asideFileName = kAsideFile);

    bool isEmpty() const;

    struct Content
    {
        QList<ArchiveOperation> operations; // oldest first
        QList<QByteArray> damaged;          // lines that are not a whole write
    };
    // Every write waiting. Throws AppError when the file cannot be read.
    Content read() const;

    // Adds a write at the end, flushed to disk. A last line torn by a kill is set aside
    // first, so that the write never continues it. Throws AppError.
    void append(const ArchiveOperation &operation);

    // Empties the queue once its writes are in the archive.
    void clear();

    // Keeps `damaged` lines and `refused` writes in the aside file, each with its reason.
    // Throws AppError.
    void setAside(const QList<QByteArray> &damaged, const QList<RefusedWrite> &refused);

    const QString &asideFileName() const { return m_asideFileName; }

private:
    QString m_fileName;
    QString m_asideFileName;
};

} // namespace aos::archive
