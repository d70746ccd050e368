#pragma once

#include "archive/archiveoperation.h"
#include "archive/examrecord.h"
#include "archive/pendingqueue.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSysInfo>
#include <QUuid>

#include <chrono>
#include <memory>

namespace aos::archive {

class ExamStore;

// The archive as the running exam writes to it: one per run. A write never stops the exam:
// one the archive cannot take (locked, unreachable, full, damaged, its file deleted) waits
// in the queue file of the working directory, or in memory should that file not take it
// either, and goes to the archive, in order, with the first write that finds the archive
// again. A write the archive refuses for its exam's sake is kept aside (see PendingQueue).
// Nothing throws; the instructor is told through the signals.
class ExamArchive : public QObject
{
    Q_OBJECT

public:
    // The archive of the working directory's settings (see archiveLocation()), written as
    // seat `host`. Nothing is opened before the first write.
    explicit ExamArchive(QString host = QSysInfo::machineHostName(), QObject *parent = nullptr);
    ~ExamArchive() override;

    const QString &host() const { return m_host; }

    // Begins the exam of id `exam`. Fills in what the header lacks: the seat, the start
    // (now) and the log date (today, as the log writes it). The exam stays unfinished
    // unless finishExam() is called.
    void beginExam(const QUuid &exam, ExamHeader header);
    // Records the exam's `number`th answer (1-based), by default as given now. Recorded
    // again under the same number, it is kept once.
    void recordAnswer(const QUuid &exam, qsizetype number, ArchivedAnswer answer);
    void finishExam(const QUuid &exam);
    // Writes that belong together: in one transaction, or all into the queue.
    void write(const QList<ArchiveOperation> &operations);

    // Sends the waiting writes now, even within the retry interval. Returns whether nothing
    // is left waiting.
    bool sendPending();
    bool hasPending() const;
    // How many writes neither the archive nor the queue file took: they live in memory only.
    qsizetype heldInMemory() const { return m_held.size(); }
    // Tries the queue file once more for the writes held in memory. Returns whether none
    // is left there.
    bool moveHeldToQueue();

    // How long after a failure the archive is left alone, writes going straight to the
    // queue, so that an unreachable server does not hold up every answer.
    void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }

Q_SIGNALS:
    // Writes have started to wait, in the queue file or, worse, in memory only; `notice`
    // tells the instructor why and what it means for the exam. Once for each step down.
    void unavailable(const QString &notice);
    // Writes were kept aside instead of reaching the archive; `notice` says which and why.
    void setAside(const QString &notice);
    // Every waiting write has reached the archive.
    void caughtUp();

private:
    enum class Waiting { Nothing, InQueue, InMemory };

    void sendWith(const QList<ArchiveOperation> &newer);
    ExamStore &store();
    void recordHead(const QList<ArchiveOperation> &written);
    void keep(const QList<ArchiveOperation> &operations);
    void appendHeldToQueue();
    void tell(Waiting waiting, const QString &notice);

    QString m_host;
    PendingQueue m_queue;
    std::unique_ptr<ExamStore> m_store;
    // Once this run has opened the archive, a missing file is a lost archive, never a new one.
    bool m_opened = false;
    QList<ArchiveOperation> m_held; // taken by neither the archive nor the queue, oldest first
    std::chrono::milliseconds m_retryInterval = std::chrono::seconds(30);
    QDeadlineTimer m_retryAt{0};
    QString m_failure; // why the archive last failed
    Waiting m_waiting = Waiting::Nothing;
};

} // namespace aos::archive
