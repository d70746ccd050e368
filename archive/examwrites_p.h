#pragma once

#include "archive/answerinsert_p.h"
#include "archive/archiveoperation.h"
#include "archive/storedexam_p.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace aos::archive::detail {

// The writes of one transaction (see ExamStore::apply()). Each exam written to is read and
// checked against its hash once, kept in memory while the batch adds to it, and sealed
// once at the end, so that a batch costs in proportion to what it writes, however long the
// exams it extends. Throws AppError; the caller's transaction is then rolled back.
class WriteBatch
{
public:
    explicit WriteBatch(const QSqlDatabase &db);
    ~WriteBatch();

    void add(ArchiveOperation &&operation);
    // Seals every exam the batch changed: counts, grade, hash, the hashes after it on its
    // seat and the seat's end of the chain.
    void seal();

    const QList<RefusedWrite> &refused() const { return m_refused; }

private:
    struct OpenExam;

    void write(const BeginExam &begin);
    void write(RecordAnswer &&record);
    void write(const FinishExam &finish);
    // The exam `write` extends, ready; null, with the write refused, when it is missing or
    // does not match its hash.
    template<typename Write>
    OpenExam *open(const Write &write);
    OpenExam *openStored(const QUuid &uid, const ArchiveOperation &operation);
    void resealLater(const StoredExam &exam);
    void markChanged(OpenExam *exam);

    QSqlDatabase m_db;
    QHash<QUuid, OpenExam *> m_exams;
    QList<OpenExam *> m_changed; // in the order first changed
    QList<RefusedWrite> m_refused;
    std::unique_ptr<AnswerInsert> m_insertAnswer; // prepared once for the batch
};

} // namespace aos::archive::detail
