#include "archive/examwrites_p.h"

#include "archive/examchain.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"
#include "platform/apperror.h"

#include <QSet>

namespace aos::archive::detail {
namespace {

struct SeatEnd
{
    qint64 exams = 0; // the seat serial of its last exam
    QByteArray lastHash;
};

// Makes the seat known and holds it until the transaction ends, so that two writers of one
// seat extend its chain one after the other.
SeatEnd lockSeat(const QSqlDatabase &db, const QString &host)
{
    run(db, QStringLiteral("INSERT INTO seats (host, exams, last_hash) VALUES (?, 0, '') ON CONFLICT DO NOTHING"),
        {host});
    QString select = QStringLiteral("SELECT exams, last_hash FROM seats WHERE host = ?");
    if (isPostgres(db))
        select += u" FOR UPDATE"; // SQLite holds the whole file from BEGIN IMMEDIATE on
    QSqlQuery seat = run(db, select, {host});
    seat.next();
    return {seat.value(0).toLongLong(), seat.value(1).toString().toLatin1()};
}

void updateExam(const QSqlDatabase &db, const StoredExam &exam)
{
    const ExamSummary &summary = exam.record.summary;
    run(db,
        QStringLiteral("UPDATE exams SET answers = ?, right_answers = ?, grade = ?, ended_at = ?, finished = ?,"
                       " prev_hash = ?, hash = ? WHERE id = ?"),
        {summary.counts.answers, summary.counts.right, summary.grade, columnFromTime(summary.endedAt),
         int(summary.finished), QString::fromLatin1(exam.previousHash), QString::fromLatin1(exam.hash), summary.id});
}

bool matchesItsHash(const StoredExam &exam)
{
    return chain::examHash(exam.previousHash, exam.record, exam.seatSerial) == exam.hash;
}

QString forgedText(const StoredExam &exam)
{
    return QStringLiteral("экзамен № %1 в архиве изменён после записи (не совпадает с его хешем)")
        .arg(exam.record.summary.id);
}

} // namespace

struct WriteBatch::OpenExam
{
    StoredExam stored;
    QSet<QUuid> answerUids; // of every answer it has, stored before the batch or added in it
};

namespace {

QSet<QUuid> storedAnswerUids(const QSqlDatabase &db, qint64 examId)
{
    QSet<QUuid> uids;
    QSqlQuery stored = run(db, QStringLiteral("SELECT uid FROM answers WHERE exam_id = ?"), {examId});
    while (stored.next())
        uids.insert(QUuid(stored.value(0).toString()));
    return uids;
}

} // namespace

WriteBatch::WriteBatch(const QSqlDatabase &db)
    : m_db(db)
{
}

WriteBatch::~WriteBatch()
{
    qDeleteAll(m_exams);
}

void WriteBatch::add(ArchiveOperation &&operation)
{
    std::visit([this](auto &&op) { write(std::move(op)); }, std::move(operation));
}

// Looked up in memory first: the write becomes an operation of its own, a copy, only to
// be refused, and the writes of a long log come through here one an answer.
template<typename Write>
WriteBatch::OpenExam *WriteBatch::open(const Write &write)
{
    if (OpenExam *exam = m_exams.value(write.exam))
        return exam;
    return openStored(write.exam, write);
}

WriteBatch::OpenExam *WriteBatch::openStored(const QUuid &uid, const ArchiveOperation &operation)
{
    QSqlQuery found = run(m_db, QStringLiteral("SELECT id, host FROM exams WHERE uid = ?"),
                          {uid.toString(QUuid::WithoutBraces)});
    if (!found.next()) {
        m_refused.append({operation, u"в архиве нет экзамена " + uid.toString(QUuid::WithoutBraces)
                                         + u", к которому относится запись"});
        return nullptr;
    }
    // Read once the seat is held: another writer of the seat may have sealed it anew.
    lockSeat(m_db, found.value(1).toString());
    const qint64 id = found.value(0).toLongLong();
    auto exam = std::make_unique<OpenExam>(OpenExam{*readStoredExam(m_db, id), {}});
    if (!matchesItsHash(exam->stored)) {
        m_refused.append({operation, forgedText(exam->stored)});
        return nullptr;
    }
    exam->answerUids = storedAnswerUids(m_db, id);
    m_exams.insert(uid, exam.get());
    return exam.release();
}

void WriteBatch::write(const BeginExam &begin)
{
    if (m_exams.contains(begin.exam)
        || single(m_db, QStringLiteral("SELECT 1 FROM exams WHERE uid = ?"),
                  {begin.exam.toString(QUuid::WithoutBraces)})
               .isValid())
        return;
    // The new exam follows its seat's end, which the exams changed so far have moved.
    seal();
    const ExamHeader &header = begin.header;
    const SeatEnd seat = lockSeat(m_db, header.host);
    const qint64 id = single(
                          m_db,
                          QStringLiteral("INSERT INTO exams (uid, host, seat_serial, examinee, examinee_key, position,"
                                         " staff_category, rule_set, log_date, started_at, ended_at, finished,"
                                         " imported, answers, right_answers, grade, prev_hash, hash)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, '', ?, '')"
                                         " RETURNING id"),
                          {begin.exam.toString(QUuid::WithoutBraces), header.host, seat.exams + 1, header.examinee,
                           header.examinee.toCaseFolded(), header.position, header.staffCategory, header.ruleSet,
                           header.logDate, columnFromTime(header.startedAt), nullInteger(), int(begin.imported),
                           QString::fromLatin1(seat.lastHash)})
                          .toLongLong();
    auto *exam = new OpenExam{*readStoredExam(m_db, id), {}};
    m_exams.insert(begin.exam, exam);
    m_changed.append(exam);
}

void WriteBatch::write(RecordAnswer &&record)
{
    OpenExam *exam = open(record);
    // Written once: a repeated write is the same answer again (see answerUid()).
    if (!exam || exam->answerUids.contains(record.answer))
        return;
    ExamRecord &stored = exam->stored.record;
    const ArchivedAnswer &answer = record.content;
    if (!m_insertAnswer)
        m_insertAnswer = std::make_unique<AnswerInsert>(m_db);
    m_insertAnswer->insert(stored.summary.id, stored.answers.size() + 1, record.answer, answer);

    // An exam under way ends, so far, with its last answer.
    if (!stored.summary.finished)
        stored.summary.endedAt = answer.answeredAt;
    stored.answers.append(std::move(record.content));
    exam->answerUids.insert(record.answer);
    markChanged(exam);
}

void WriteBatch::write(const FinishExam &finish)
{
    OpenExam *exam = open(finish);
    if (!exam || exam->stored.record.summary.finished)
        return;
    exam->stored.record.summary.finished = true;
    exam->stored.record.summary.endedAt = finish.at;
    markChanged(exam);
}

void WriteBatch::markChanged(OpenExam *exam)
{
    if (!m_changed.contains(exam))
        m_changed.append(exam);
}

void WriteBatch::seal()
{
    for (OpenExam *exam : std::as_const(m_changed)) {
        StoredExam &stored = exam->stored;
        ExamSummary &summary = stored.record.summary;
        summary.counts = countAnswers(summary.header, stored.record.answers);
        summary.grade = gradeOf(summary.counts);
        stored.hash = chain::examHash(stored.previousHash, stored.record, stored.seatSerial);
        updateExam(m_db, stored);
        resealLater(stored);
    }
    m_changed.clear();
}

// The exams after `exam` on its seat (normally none) follow its new hash, and the seat's end
// follows the last of them. One there that no longer matches its own hash stops the write:
// sealing it anew would hide the change.
void WriteBatch::resealLater(const StoredExam &exam)
{
    const QString &host = exam.record.summary.header.host;
    SeatEnd end{exam.seatSerial, exam.hash};
    QSqlQuery later = run(
        m_db, QStringLiteral("SELECT id, uid FROM exams WHERE host = ? AND seat_serial > ? ORDER BY seat_serial"),
        {host, exam.seatSerial});
    while (later.next()) {
        StoredExam read;
        StoredExam *next = nullptr;
        if (OpenExam *open = m_exams.value(QUuid(later.value(1).toString()))) {
            next = &open->stored; // checked when opened, and changed since
        } else {
            read = *readStoredExam(m_db, later.value(0).toLongLong());
            if (!matchesItsHash(read))
                throw AppError(forgedText(read));
            next = &read;
        }
        next->previousHash = end.lastHash;
        next->hash = chain::examHash(next->previousHash, next->record, next->seatSerial);
        updateExam(m_db, *next);
        end = {next->seatSerial, next->hash};
    }
    run(m_db, QStringLiteral("UPDATE seats SET exams = ?, last_hash = ? WHERE host = ?"),
        {end.exams, QString::fromLatin1(end.lastHash), host});
}

} // namespace aos::archive::detail
