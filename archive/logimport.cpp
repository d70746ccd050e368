#include "archive/logimport.h"

#include "archive/logblocks_p.h"
#include "exam/resultlog.h"
#include "platform/apperror.h"
#include "platform/sha256.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <mutex>

namespace aos::archive {
namespace {

// Ids of imports are name-based (version 5) in a namespace of their own.
const QUuid kImportNamespace(QStringLiteral("5a0b7d8e-3c1f-4e62-9b57-0d2a6f4c8e11"));

// Writes go over in batches, and a few batches at most wait: the reader keeps ahead of
// the archive without holding a long log in memory.
constexpr qsizetype kBatch = 1024;
constexpr size_t kBatchesWaiting = 8;

// A line feed with no carriage return before it stays inside a line of the log: an answer
// holding one is counted by writing the log out again, which needs every answer at hand.
bool hasBareLineFeed(QByteArrayView content)
{
    const char *const begin = content.data();
    const char *const end = begin + content.size();
    for (const char *c = begin; (c = static_cast<const char *>(std::memchr(c, '\n', size_t(end - c)))); ++c) {
        if (c == begin || c[-1] != '\r')
            return true;
    }
    return false;
}

} // namespace

// What the reading thread hands to the taker, and how it ended.
struct detail::ImportHandover
{
    std::mutex mutex;
    std::condition_variable_any changed;
    std::deque<QList<ArchiveOperation>> batches;
    bool done = false;
    std::exception_ptr failure;

    // False when the taker is gone.
    bool put(QList<ArchiveOperation> &&batch, std::stop_token stop)
    {
        std::unique_lock lock(mutex);
        if (!changed.wait(lock, stop, [this] { return batches.size() < kBatchesWaiting; }))
            return false;
        batches.push_back(std::move(batch));
        changed.notify_all();
        return true;
    }
    void finish(std::exception_ptr error = {})
    {
        const std::lock_guard lock(mutex);
        done = true;
        failure = error;
        changed.notify_all();
    }
    // The next batch; an empty one after the last.
    QList<ArchiveOperation> take()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !batches.empty() || done; });
        if (batches.empty()) {
            if (failure)
                std::rethrow_exception(failure);
            return {};
        }
        QList<ArchiveOperation> batch = std::move(batches.front());
        batches.pop_front();
        changed.notify_all();
        return batch;
    }
};

namespace {

// The reading thread: the log's writes in order, in batches.
class LogReading
{
public:
    LogReading(TextReader reader, QString fileName, ExamHeader header, QDateTime midnight)
        : m_reader(std::move(reader))
        , m_fileName(std::move(fileName))
        , m_header(std::move(header))
        , m_midnight(std::move(midnight))
    {
    }

    void run(std::stop_token stop, detail::ImportHandover &handover)
    {
        try {
            if (read(stop, handover))
                handover.finish();
        } catch (...) {
            handover.finish(std::current_exception());
        }
    }

private:
    QDateTime atTime(const QString &text) const
    {
        return m_midnight.addSecs(QTime(0, 0).secsTo(detail::timeFrom(text)));
    }

    bool read(std::stop_token stop, detail::ImportHandover &handover)
    {
        const QByteArray content = m_reader.content();
        // The results window's own count, on a core of its own, to check the blocks against.
        auto windowCount = std::async(std::launch::async, [content] { return resultlog::countAnswers(content); });
        const bool plainBlocks = !hasBareLineFeed(content);
        const QUuid exam = QUuid::createUuidV5(kImportNamespace, Sha256::hash(content));

        bool endsWhole = true;
        std::optional<ArchivedAnswer> answer = detail::readAnswerBlock(m_reader, endsWhole);
        ExamHeader header = m_header;
        header.startedAt = answer ? atTime(answer->logged.time) : m_midnight;
        QList<ArchiveOperation> batch{BeginExam{exam, header, true}};
        batch.reserve(kBatch);

        static const QString right = QStringLiteral("Верно");
        resultlog::Counts parsed;
        QList<ArchivedAnswer> kept; // every answer, when they must be written out to count
        QDateTime last = header.startedAt;
        for (; answer; answer = detail::readAnswerBlock(m_reader, endsWhole)) {
            answer->answeredAt = last = atTime(answer->logged.time);
            ++parsed.answers;
            parsed.right += answer->logged.mark == right;
            if (!plainBlocks)
                kept << *answer;
            batch << RecordAnswer{exam, answerUid(exam, parsed.answers), std::move(*answer)};
            if (batch.size() == kBatch) {
                if (!handover.put(std::move(batch), stop))
                    return false;
                batch = {};
                batch.reserve(kBatch);
            }
        }
        if (endsWhole)
            batch << FinishExam{exam, last};
        if (!handover.put(std::move(batch), stop))
            return false;

        if (!plainBlocks)
            parsed = countAnswers(header, kept);
        const resultlog::Counts counted = windowCount.get();
        if (parsed.answers != counted.answers || parsed.right != counted.right)
            throw AppError(m_fileName
                           + u": ответы протокола не удаётся разобрать так, как их считает окно результатов");
        return true;
    }

    TextReader m_reader;
    const QString m_fileName;
    const ExamHeader m_header;
    const QDateTime m_midnight;
};

} // namespace

ImportStream::ImportStream(const QString &fileName, const QString &host)
    : m_handover(std::make_unique<detail::ImportHandover>())
{
    TextReader reader(fileName);
    m_header = detail::readLogHeader(reader, fileName);
    m_header.host = host;
    const QDate date = detail::dateFrom(m_header.logDate);
    const QDate day = date.isValid() ? date : QFileInfo(fileName).lastModified().date();
    // The day's start looked up in the time zone once; each answer's time is counted from it,
    // since a time zone lookup an answer would cost more than the rest of the import.
    const QDateTime midnight = QDateTime(day, QTime(0, 0)).toUTC();
    m_reader = std::jthread([reading = std::make_shared<LogReading>(std::move(reader), fileName, m_header, midnight),
                             handover = m_handover.get()](std::stop_token stop) { reading->run(stop, *handover); });
}

ImportStream::~ImportStream()
{
    // The reader stops at its next batch; it must be gone before what it writes to.
    m_reader.request_stop();
    if (m_reader.joinable())
        m_reader.join();
}

std::optional<ArchiveOperation> ImportStream::next()
{
    if (m_given == m_taken.size()) {
        m_taken = m_handover->take();
        m_given = 0;
        if (m_taken.isEmpty())
            return std::nullopt;
    }
    return std::move(m_taken[m_given++]);
}

QList<ArchiveOperation> importOperations(const QString &fileName, const QString &host)
{
    ImportStream stream(fileName, host);
    QList<ArchiveOperation> operations;
    while (std::optional<ArchiveOperation> operation = stream.next())
        operations << std::move(*operation);
    return operations;
}

} // namespace aos::archive
