#include "archive/examwrites_p.h"

#include "archive/examchain.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"
#include "platform/apperror.h"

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

struct ExamPlace
{
    qint64 id = 0;
    QString host;
};

// The exam an answer or end belongs to; its begin always comes first, so a missing one
// means the archive is not the one the exam began in.
ExamPlace locateExam(const QSqlDatabase &db, const QUuid &exam)
{
    QSqlQuery query = run(db, QStringLiteral("SELECT id, host FROM exams WHERE uid = ?"),
                          {exam.toString(QUuid::WithoutBraces)});
    if (!query.next())
        throw AppError(u"в архиве нет экзамена " + exam.toString(QUuid::WithoutBraces)
                       + u", к которому относится запись");
    return {query.value(0).toLongLong(), query.value(1).toString()};
}

void updateExamHash(const QSqlDatabase &db, const StoredExam &exam)
{
    const ExamSummary &summary = exam.record.summary;
    run(db,
        QStringLiteral("UPDATE exams SET answers = ?, right_answers = ?, grade = ?, prev_hash = ?, hash = ?"
                       " WHERE id = ?"),
        {summary.counts.answers, summary.counts.right, summary.grade, QString::fromLatin1(exam.previousHash),
         QString::fromLatin1(exam.hash), summary.id});
}

// After a change to exam `id`: its counts and grade from its answers, its hash, the hashes
// of the exams after it on its seat (normally none), and the seat's end of the chain.
void reseal(const QSqlDatabase &db, qint64 id, const QString &host)
{
    StoredExam exam = *readStoredExam(db, id);
    ExamSummary &summary = exam.record.summary;
    summary.counts = countAnswers(summary.header, exam.record.answers);
    summary.grade = gradeOf(summary.counts);
    exam.hash = chain::examHash(exam.previousHash, exam.record, exam.seatSerial);
    updateExamHash(db, exam);

    SeatEnd end{exam.seatSerial, exam.hash};
    QSqlQuery later = run(
        db, QStringLiteral("SELECT id FROM exams WHERE host = ? AND seat_serial > ? ORDER BY seat_serial"),
        {host, exam.seatSerial});
    while (later.next()) {
        StoredExam next = *readStoredExam(db, later.value(0).toLongLong());
        next.previousHash = end.lastHash;
        next.hash = chain::examHash(next.previousHash, next.record, next.seatSerial);
        updateExamHash(db, next);
        end = {next.seatSerial, next.hash};
    }
    run(db, QStringLiteral("UPDATE seats SET exams = ?, last_hash = ? WHERE host = ?"),
        {end.exams, QString::fromLatin1(end.lastHash), host});
}

std::optional<qint64> findExamId(const QSqlDatabase &db, const QUuid &exam)
{
    const QVariant id = single(db, QStringLiteral("SELECT id FROM exams WHERE uid = ?"),
                               {exam.toString(QUuid::WithoutBraces)});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

void write(const QSqlDatabase &db, const BeginExam &begin)
{
    if (findExamId(db, begin.exam))
        return;
    const ExamHeader &header = begin.header;
    const SeatEnd seat = lockSeat(db, header.host);
    const qint64 id = single(
                          db,
                          QStringLiteral(
                              "INSERT INTO exams (uid, host, seat_serial, examinee, examinee_key, position,"
                              " staff_category, rule_set, log_date, started_at, ended_at, finished, imported, answers,"
                              " right_answers, grade, prev_hash, hash)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, '', ?, '') RETURNING id"),
                          {begin.exam.toString(QUuid::WithoutBraces), header.host, seat.exams + 1, header.examinee,
                           header.examinee.toCaseFolded(), header.position, header.staffCategory, header.ruleSet,
                           header.logDate, columnFromTime(header.startedAt), nullInteger(), int(begin.imported),
                           QString::fromLatin1(seat.lastHash)})
                          .toLongLong();
    reseal(db, id, header.host);
}

void write(const QSqlDatabase &db, const RecordAnswer &record)
{
    const ExamPlace exam = locateExam(db, record.exam);
    lockSeat(db, exam.host);
    if (single(db, QStringLiteral("SELECT 1 FROM answers WHERE uid = ?"),
               {record.answer.toString(QUuid::WithoutBraces)})
            .isValid())
        return;

    const ArchivedAnswer &answer = record.content;
    const qint64 position = single(db, QStringLiteral("SELECT COUNT(*) FROM answers WHERE exam_id = ?"), {exam.id})
                                .toLongLong()
                            + 1;
    run(db,
        QStringLiteral("INSERT INTO answers (exam_id, position, uid, answered_at, time_text, question, options,"
                       " option_content, given, correct, mark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {exam.id, position, record.answer.toString(QUuid::WithoutBraces), columnFromTime(answer.answeredAt),
         answer.logged.time, answer.logged.question, encodeList(answer.options), contentName(answer.optionContent),
         answer.logged.answer, encodeList(answer.logged.correct), answer.logged.mark});
    // An exam under way ends, so far, with its last answer.
    run(db, QStringLiteral("UPDATE exams SET ended_at = ? WHERE id = ? AND finished = 0"),
        {columnFromTime(answer.answeredAt), exam.id});
    reseal(db, exam.id, exam.host);
}

void write(const QSqlDatabase &db, const FinishExam &finish)
{
    const ExamPlace exam = locateExam(db, finish.exam);
    lockSeat(db, exam.host);
    run(db, QStringLiteral("UPDATE exams SET finished = 1, ended_at = ? WHERE id = ? AND finished = 0"),
        {columnFromTime(finish.at), exam.id});
    reseal(db, exam.id, exam.host);
}

} // namespace

void applyOperation(const QSqlDatabase &db, const ArchiveOperation &operation)
{
    std::visit([&db](const auto &op) { write(db, op); }, operation);
}

} // namespace aos::archive::detail
