/*
 * Delivers the running exam's writes to the archive without letting a failure reach the exam. Each
 * write goes through write(): outside the retry pause, sendWith() sends the queue, the held writes
 * and the new ones in one transaction. Otherwise, or when that fails, keep() puts the writes
 * behind the held ones and moves them into the PendingQueue, and whatever the queue refuses stays
 * in m_held. A failure drops the store connection and starts the retry pause. A success clears the
 * queue and the held writes, records the seat's chain head and emits the notices.
 */
#include "archive/examarchive.h"

#include "archive/chainheadfile.h"
#include "archive/examstore.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"

#include <algorithm>

namespace aos::archive {
namespace {

QUuid examOf(const ArchiveOperation &operation)
{
    // Every alternative of the operation has an exam member, so the visitor covers them all.
    return std::visit([](const auto &op) { return op.exam; }, operation);
}

QString asideNotice(const QString &asideFile, qsizetype damaged, const QList<RefusedWrite> &refused)
{
    QString notice = QStringLiteral("Часть записей не передана в архив экзаменов и сохранена отдельно, в файле %1:")
                         .arg(asideFile);
    if (damaged > 0)
        notice += QStringLiteral("\n— оборванных или испорченных строк очереди: %1").arg(damaged);
    // Reasons are deduplicated, so ten refusals for the same reason produce one line.
    QStringList reasons;
    for (const RefusedWrite &write : refused) {
        if (!reasons.contains(write.reason))
            reasons << write.reason;
    }
    for (const QString &reason : std::as_const(reasons))
        notice += u"\n— " + reason;
    return notice + u"\n\nОстальные записи переданы в архив. Протокол экзамена полностью сохранён в файле result.txt.";
}

} // namespace

ExamArchive::ExamArchive(QString host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
{
}

ExamArchive::~ExamArchive() = default;

void ExamArchive::beginExam(const QUuid &exam, ExamHeader header)
{
    if (header.host.isEmpty())
        header.host = m_host;
    if (!header.startedAt.isValid())
        header.startedAt = QDateTime::currentDateTimeUtc();
    if (header.logDate.isEmpty())
        header.logDate = clockformat::currentShortDate();
    write({BeginExam{exam, header}});
}

void ExamArchive::recordAnswer(const QUuid &exam, qsizetype number, ArchivedAnswer answer)
{
    if (!answer.answeredAt.isValid())
        answer.answeredAt = QDateTime::currentDateTimeUtc();
    write({RecordAnswer{exam, answerUid(exam, number), std::move(answer)}});
}

void ExamArchive::finishExam(const QUuid &exam)
{
    write({FinishExam{exam, QDateTime::currentDateTimeUtc()}});
}

void ExamArchive::write(const QList<ArchiveOperation> &operations)
{
    // m_retryAt starts at zero, so the first write tries the archive. After a failure, writes go
    // straight to keep() until the interval passes. The exception is swallowed here because keep()
    // reports it.
    if (m_retryAt.hasExpired()) {
        try {
            sendWith(operations);
            return;
        } catch (const AppError &) {
        }
    }
    keep(operations);
}

bool ExamArchive::sendPending()
{
    try {
        // Unlike write(), this ignores the retry pause.
        sendWith({});
        return true;
    } catch (const AppError &) {
        return false;
    }
}

bool ExamArchive::hasPending() const
{
    return !m_held.isEmpty() || !m_queue.isEmpty();
}

bool ExamArchive::moveHeldToQueue()
{
    try {
        appendHeldToQueue();
    } catch (const AppError &) {
        return false;
    }
    // The level is set directly, not through tell(). Going down from InMemory means a later
    // memory-only failure will notify again.
    m_waiting = Waiting::InQueue;
    return true;
}

// Oldest first; what the queue does not take stays held. Throws AppError.
void ExamArchive::appendHeldToQueue()
{
    while (!m_held.isEmpty()) {
        // The write is appended before it is removed, so if append throws, it stays held and the
        // order is kept.
        m_queue.append(m_held.constFirst());
        m_held.removeFirst();
    }
}

ExamStore &ExamArchive::store()
{
    if (!m_store) {
        // Only the first open may create the archive. A reopen after a failure requires the file
        // to exist.
        m_store = std::make_unique<ExamStore>(archiveLocation(),
                                              m_opened ? OpenMode::MustExist : OpenMode::CreateIfMissing);
        m_opened = true;
    }
    return *m_store;
}

// The queue, then what is held, then `newer`: all in one transaction, or nothing.
void ExamArchive::sendWith(const QList<ArchiveOperation> &newer)
{
    QList<ArchiveOperation> all;
    QList<RefusedWrite> refused;
    PendingQueue::Content waiting;
    try {
        waiting = m_queue.read();
        all = waiting.operations + m_held + newer;
        // With nothing to send and no damaged lines, the store is never opened and no signal is
        // emitted.
        if (all.isEmpty() && waiting.damaged.isEmpty())
            return;
        refused = store().apply(all);
        // What cannot be delivered is kept before the queue goes.
        m_queue.setAside(waiting.damaged, refused);
    } catch (const AppError &error) {
        // The connection is made afresh next time: a server may have restarted meanwhile.
        m_store.reset();
        m_retryAt.setRemainingTime(m_retryInterval);
        m_failure = error.text();
        throw;
    }
    // The queue and the held writes are cleared only after apply and setAside have succeeded. On
    // failure they stay for the next try.
    m_queue.clear();
    m_held.clear();
    recordHead(all);
    if (!waiting.damaged.isEmpty() || !refused.isEmpty())
        Q_EMIT setAside(asideNotice(m_queue.asideFileName(), waiting.damaged.size(), refused));
    if (m_waiting != Waiting::Nothing) {
        m_waiting = Waiting::Nothing;
        Q_EMIT caughtUp();
    }
}

// The seat's end of the chain, kept beside the exam files as an exam begins and finishes.
// A failure here costs only that check, never the exam.
void ExamArchive::recordHead(const QList<ArchiveOperation> &written)
{
    const bool begins = std::any_of(written.cbegin(), written.cend(), [](const ArchiveOperation &operation) {
        return std::holds_alternative<BeginExam>(operation);
    });
    // A begin anywhere in the batch counts, but a finish counts only as its last write.
    const bool finishes = !written.isEmpty() && std::holds_alternative<FinishExam>(written.constLast());
    if (!begins && !finishes)
        return;
    try {
        const ChainHead head = store().chainHead(m_host);
        if (head.exams > 0)
            writeRecordedHead({head, examOf(written.constLast()), finishes});
    } catch (const AppError &) {
    }
}

// Into the queue, behind what is held from before; held as well when the queue fails.
void ExamArchive::keep(const QList<ArchiveOperation> &operations)
{
    // Older held writes stay ahead of these ones.
    m_held.append(operations);
    try {
        appendHeldToQueue();
    } catch (const AppError &error) {
        tell(Waiting::InMemory,
             m_failure + u"\n\nЗаписи не удаётся сохранить и в файле " + kQueueFile + u": " + error.text()
                 + u"\nЭкзамен продолжается, но его записи для архива есть теперь только в памяти программы: "
                   u"они будут переданы в архив, если он станет доступен до конца экзамена. Протокол экзамена "
                   u"полностью сохраняется в файле result.txt.");
        return;
    }
    tell(Waiting::InQueue, m_failure + u"\n\nЭкзамен продолжается: записи сохраняются в файле " + kQueueFile
                               + u" и будут переданы в архив, когда он станет доступен.");
}

void ExamArchive::tell(Waiting waiting, const QString &notice)
{
    // Each notice is sent once per level. For example, a second InQueue notice is ignored, while
    // InMemory after InQueue is emitted.
    if (waiting <= m_waiting)
        return;
    m_waiting = waiting;
    Q_EMIT unavailable(notice);
}

} // namespace aos::archive
