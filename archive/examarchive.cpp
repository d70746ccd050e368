#include "archive/examarchive.h"

#include "archive/examstore.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"

#include <QSet>

namespace aos::archive {

ExamArchive::ExamArchive(QString host, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
{
}

ExamArchive::~ExamArchive() = default;

QUuid ExamArchive::beginExam(ExamHeader header)
{
    if (header.host.isEmpty())
        header.host = m_host;
    if (!header.startedAt.isValid())
        header.startedAt = QDateTime::currentDateTimeUtc();
    if (header.logDate.isEmpty())
        header.logDate = clockformat::currentShortDate();
    const QUuid exam = QUuid::createUuid();
    write(BeginExam{exam, header});
    return exam;
}

void ExamArchive::recordAnswer(const QUuid &exam, ArchivedAnswer answer)
{
    if (!answer.answeredAt.isValid())
        answer.answeredAt = QDateTime::currentDateTimeUtc();
    write(RecordAnswer{exam, QUuid::createUuid(), std::move(answer)});
}

void ExamArchive::finishExam(const QUuid &exam)
{
    write(FinishExam{exam, QDateTime::currentDateTimeUtc()});
}

std::optional<ExamArchive::Unfinished> ExamArchive::unfinishedExamOf(const QString &examinee)
{
    try {
        // What waits is newer than all the archive holds.
        std::optional<BeginExam> begunLast;
        QSet<QUuid> finished;
        QHash<QUuid, qsizetype> waitingAnswers;
        for (const ArchiveOperation &operation : m_queue.read() + m_held) {
            if (const auto *begin = std::get_if<BeginExam>(&operation); begin && begin->header.host == m_host)
                begunLast = *begin;
            else if (const auto *finish = std::get_if<FinishExam>(&operation))
                finished.insert(finish->exam);
            else if (const auto *answer = std::get_if<RecordAnswer>(&operation))
                ++waitingAnswers[answer->exam];
        }
        std::optional<ExamSummary> last;
        if (begunLast) {
            last = ExamSummary{};
            last->uid = begunLast->exam;
            last->header = begunLast->header;
        } else {
            if (!m_store)
                m_store = std::make_unique<ExamStore>(archiveLocation());
            last = m_store->lastExamOfSeat(m_host);
        }
        if (last && !last->finished && !finished.contains(last->uid) && last->header.examinee == examinee)
            return Unfinished{last->uid, last->counts.answers + waitingAnswers.value(last->uid)};
    } catch (const AppError &) {
        m_store.reset();
    }
    return std::nullopt;
}

bool ExamArchive::sendPending()
{
    try {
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

void ExamArchive::write(const ArchiveOperation &operation)
{
    if (m_retryAt.hasExpired()) {
        try {
            sendWith({operation});
            return;
        } catch (const AppError &) {
        }
    }
    keep(operation);
}

// The queue, then what is held, then `newer`: all in one transaction, or nothing.
void ExamArchive::sendWith(const QList<ArchiveOperation> &newer)
{
    try {
        const QList<ArchiveOperation> waiting = m_queue.read() + m_held;
        if (waiting.isEmpty() && newer.isEmpty())
            return;
        if (!m_store)
            m_store = std::make_unique<ExamStore>(archiveLocation());
        m_store->apply(waiting + newer);
    } catch (const AppError &error) {
        // The connection is made afresh next time: a server may have restarted meanwhile.
        m_store.reset();
        m_retryAt.setRemainingTime(m_retryInterval);
        m_failure = error.text();
        throw;
    }
    m_queue.clear();
    m_held.clear();
    if (m_waiting != Waiting::Nothing) {
        m_waiting = Waiting::Nothing;
        Q_EMIT caughtUp();
    }
}

// Into the queue, behind what is held from before; held as well when the queue fails.
void ExamArchive::keep(const ArchiveOperation &operation)
{
    m_held.append(operation);
    try {
        while (!m_held.isEmpty()) {
            m_queue.append(m_held.constFirst());
            m_held.removeFirst();
        }
    } catch (const AppError &error) {
        tell(Waiting::InMemory, m_failure + u"\n\nЗаписи не удаётся сохранить и в файле " + kQueueFile + u": "
                                    + error.text()
                                    + u"\nЭкзамен продолжается: записи хранятся в памяти программы и будут "
                                      u"переданы в архив, когда он станет доступен. Не закрывайте программу до тех "
                                      u"пор.");
        return;
    }
    tell(Waiting::InQueue, m_failure + u"\n\nЭкзамен продолжается: записи сохраняются в файле " + kQueueFile
                               + u" и будут переданы в архив, когда он станет доступен.");
}

void ExamArchive::tell(Waiting waiting, const QString &notice)
{
    if (waiting <= m_waiting)
        return;
    m_waiting = waiting;
    Q_EMIT unavailable(notice);
}

} // namespace aos::archive
