#pragma once

#include "archive/archivelocation.h"
#include "archive/archiveoperation.h"
#include "archive/attemptrecord.h"
#include "archive/examrecord.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <span>
#include <stop_token>

namespace aos::archive {

// Which exams a list holds.
struct ExamFilter
{
    QString name;          // a part of the examinee's name, in any case; empty: everyone
    QDate from;            // first day of the start, included; invalid: no bound
    QDate to;              // last day of the start, included; invalid: no bound
    QString host;          // one seat; empty: every seat
    QString staffCategory; // a category key ("bou", ...); empty: every category
    QString ruleSet;       // a rule set's name; empty: every rule set
    QString bankFile;      // the bank drawn from ("ptb.txt", "bou.txt"); empty: every bank
};

// What a list of exams can be sorted by.
enum class ExamSortKey { Start, Examinee, Position, StaffCategory, RuleSet, Answers, Right, Grade, Finished };

struct ExamOrder
{
    ExamSortKey key = ExamSortKey::Start;
    bool ascending = false; // the newest, or the largest, first by default
};

// An exam whose place in its seat's chain does not verify, and why.
struct ChainBreak
{
    QString host;
    qint64 seatSerial = 0; // the exam's number on its seat
    qint64 examId = 0;     // 0 when exams are missing from the end of the seat's chain
    QString reason;
};

// Where a seat's chain ends: the number of its last exam on the seat and that exam's hash.
struct ChainHead
{
    QString host;
    qint64 exams = 0;
    QByteArray hash;

    friend bool operator==(const ChainHead &, const ChainHead &) = default;
};

struct Verification
{
    qint64 exams = 0;
    qint64 imported = 0; // of them brought in from old logs: chained since, not vouched for before
    QList<ChainBreak> breaks;
    bool stopped = false; // asked to stop before every exam was checked
};

// The exam archive in a database: exams with their answers, each seat's exams chained by
// their hashes. Every write is one transaction; every value goes in as a bound parameter.
// Each store has a connection of its own and is used by one thread.
class ExamStore
{
public:
    // Opens the archive at `location` and brings its tables to the current version.
    // Throws AppError naming the archive and the cause.
    explicit ExamStore(const ArchiveLocation &location, OpenMode mode = OpenMode::CreateIfMissing);
    ~ExamStore();

    ExamStore(const ExamStore &) = delete;
    ExamStore &operator=(const ExamStore &) = delete;

    const ArchiveLocation &location() const { return m_location; }
    // The store's connection, for readers of the archive's tables above it (the analysis),
    // on the store's thread only.
    const QSqlDatabase &database() const { return m_db; }

    // Makes the writes in order in one transaction: all or none. A write made before (an
    // exam or answer of the same id) is left as it stands, so a queue sent twice changes
    // nothing. The counts and grade of an exam follow its answers; its hash and those after
    // it on its seat follow every change. A write to an exam the archive lacks, or to one
    // that no longer matches its hash, is not made and comes back as refused; the others
    // are made. Throws AppError (the archive is then unchanged), also when the archive's
    // file is no longer the one opened: deleted, replaced or cut short meanwhile.
    QList<RefusedWrite> apply(std::span<const ArchiveOperation> operations);
    QList<RefusedWrite> apply(const ArchiveOperation &operation) { return apply({&operation, 1}); }
    // The same, the writes taken one by one from `next` until it gives none, while they are
    // still being made (see ImportStream). What `next` throws undoes the transaction and
    // comes out as it was thrown.
    QList<RefusedWrite> apply(const std::function<std::optional<ArchiveOperation>()> &next);

    std::optional<qint64> findExam(const QUuid &uid) const;
    // An exam holding the very answers (times, questions, given answers and marks) of an
    // imported log (see importOperations()), of its examinee on its log date: the same exam
    // archived live and then imported.
    std::optional<qint64> findSameExam(std::span<const ArchiveOperation> imported) const;
    // Whether any exam of this examinee on this log date is archived: only then may a log
    // be one the archive already has (see findSameExam()).
    bool holdsExamsOf(const ExamHeader &header) const;
    // Where the chain of seat `host` ends; zero exams for a seat unknown.
    ChainHead chainHead(const QString &host) const;
    // Each seat's exam number `serial` (its last exam when 0), as a chain head.
    QList<ChainHead> chainHeads(qint64 serial = 0) const;
    // The exam seat `host` began last.
    std::optional<ExamSummary> lastExamOfSeat(const QString &host) const;

    // The newest `limit` exams by start (the latest first) after `after` when given, so that
    // a list can fetch page after page.
    QList<ExamSummary> listExams(const ExamFilter &filter, int limit, const ExamSummary *after = nullptr) const;
    qint64 countExams(const ExamFilter &filter) const;
    // Up to `limit` exams in `order` from the `offset`th on (0 is the first), for a list
    // sorted by any of its columns; exams alike in the key follow each other by start.
    QList<ExamSummary> listExams(const ExamFilter &filter, const ExamOrder &order, qint64 offset, int limit) const;

    std::optional<ExamRecord> readExam(qint64 id) const;
    // The exam's summary alone, without reading its answers.
    std::optional<ExamSummary> readSummary(qint64 id) const;

    // Keeps an attempt at an exercise with its checks, in one transaction; an attempt kept
    // before (the same uid) stays as it is. Returns its id. Throws AppError.
    qint64 writeAttempt(const AttemptRecord &attempt);
    // Up to `limit` attempts, the latest first, from the `offset`th on; the filter's name is
    // the trainee's.
    QList<AttemptSummary> listAttempts(const ExamFilter &filter, qint64 offset, int limit) const;
    qint64 countAttempts(const ExamFilter &filter) const;
    std::optional<AttemptRecord> readAttempt(qint64 id) const;

    // Checks every seat's chain: each exam against its content and the exam before it, and
    // the end of the chain against the seat's record of it. A stop request ends the check
    // after the exam at hand, the result marked stopped.
    Verification verify(std::stop_token stop = {}) const;

private:
    template<typename Operation>
    auto guarded(const QString &what, Operation &&operation) const;

    void checkStillTheFileOpened() const;

    ArchiveLocation m_location;
    QString m_connectionName;
    QSqlDatabase m_db;
    // The SQLite file as opened, to notice it deleted or replaced under the open connection.
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

} // namespace aos::archive
