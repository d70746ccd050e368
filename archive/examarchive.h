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
#include <optional>

namespace aos::archive {

class ExamStore;

// The archive as the running exam writes to it: one per run. A write never stops the exam:
// one the archive cannot take (locked, unreachable, full, damaged) waits in the queue file
// of the working directory, or in memory should that file not take it either, and goes to
// the archive, in order, with the first write that finds the archive again. Nothing
// throws; the instructor is told once when writes start to wait, through unavailable().
class ExamArchive : public QObject
{
    Q_OBJECT

public:
    // The archive of the working directory's settings (see archiveLocation()), written as
    // seat `host`. Nothing is opened before the first write.
    explicit ExamArchive(QString host = QSysInfo::machineHostName(), QObject *parent = nullptr);
    ~ExamArchive() override;

    // Begins an exam and returns the id that names it below. Fills in what the header
    // lacks: the seat, the start (now) and the log date (today, as the log writes it). The
    // exam stays unfinished unless finishExam() is called.
    QUuid beginExam(ExamHeader header);
    // Records an answer, by default as given now.
    void recordAnswer(const QUuid &exam, ArchivedAnswer answer);
    void finishExam(const QUuid &exam);

    // The exam to go on with after a run broke off: the last one this seat began, when it is
    // unfinished and of `examinee`, with how many answers it holds (waiting writes counted).
    // Looks at the writes still waiting first, then at the archive; nothing when neither
    // tells (the continued exam is then begun anew).
    struct Unfinished
    {
        QUuid exam;
        qsizetype answers = 0;
    };
    std::optional<Unfinished> unfinishedExamOf(const QString &examinee);

    // Sends the waiting writes now, even within the retry interval. Returns whether nothing
    // is left waiting.
    bool sendPending();
    bool hasPending() const;

    // How long after a failure the archive is left alone, writes going straight to the
    // queue, so that an unreachable server does not hold up every answer.
    void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }

Q_SIGNALS:
    // Writes have started to wait, in the queue file or, worse, in memory; `notice` tells
    // the instructor why and that the exam goes on. Once for each step down.
    void unavailable(const QString &notice);
    // Every waiting write has reached the archive.
    void caughtUp();

private:
    enum class Waiting { Nothing, InQueue, InMemory };

    void write(const ArchiveOperation &operation);
    void sendWith(const QList<ArchiveOperation> &newer);
    void keep(const ArchiveOperation &operation);
    void tell(Waiting waiting, const QString &notice);

    QString m_host;
    PendingQueue m_queue;
    std::unique_ptr<ExamStore> m_store;
    QList<ArchiveOperation> m_held; // taken by neither the archive nor the queue, oldest first
    std::chrono::milliseconds m_retryInterval = std::chrono::seconds(30);
    QDeadlineTimer m_retryAt{0};
    QString m_failure; // why the archive last failed
    Waiting m_waiting = Waiting::Nothing;
};

} // namespace aos::archive
