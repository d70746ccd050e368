/*
 * Keeps exercise attempts in the attempts table and their checks in attempt_checks, linked by the
 * attempt's id. Inserting is keyed by uid: a second write of the same attempt returns the stored
 * id and adds no rows. Listing and counting build their condition with the same filter translation
 * over a case-folded name column, so a page of attempts and the total select the same rows.
 * Reading one attempt fetches its row, then its checks in their stored order.
 */
#include "archive/attempttables_p.h"

#include "archive/examfiltersql.h"
#include "archive/sqlstatement.h"
#include "archive/storedexam_p.h"

namespace aos::archive::detail {
namespace {

// attemptFrom reads columns by index in this order, so a column added or moved here must be moved
// there too.
const QString kAttemptColumns = QStringLiteral(
    "id, uid, trainee, exercise, exercise_title, mode, graded, host, started_at, ended_at, stages, stages_passed,"
    " passed_first_time, errors, grade");

AttemptSummary attemptFrom(const QSqlQuery &query)
{
    AttemptSummary summary;
    summary.id = query.value(0).toLongLong();
    summary.uid = QUuid(query.value(1).toString());
    summary.trainee = query.value(2).toString();
    summary.exercise = query.value(3).toString();
    summary.exerciseTitle = query.value(4).toString();
    summary.mode = query.value(5).toString();
    // graded is stored as an integer, so any nonzero value reads as true.
    summary.graded = query.value(6).toInt() != 0;
    summary.host = query.value(7).toString();
    summary.startedAt = timeFromColumn(query.value(8));
    summary.endedAt = timeFromColumn(query.value(9));
    summary.stages = query.value(10).toInt();
    summary.stagesPassed = query.value(11).toInt();
    summary.passedFirstTime = query.value(12).toInt();
    summary.errors = query.value(13).toInt();
    summary.grade = query.value(14).toString();
    return summary;
}

// Name filters match this case-folded copy of the trainee's name, which insertAttempt writes, not
// the name as entered.
const QString kNameColumn = QStringLiteral("trainee_key");

} // namespace

qint64 insertAttempt(const QSqlDatabase &db, const AttemptRecord &attempt)
{
    const AttemptSummary &summary = attempt.summary;
    const QString uid = summary.uid.toString(QUuid::WithoutBraces);
    // A repeated write of the same attempt returns the existing id and adds no second set of
    // checks.
    if (const QVariant known = single(db, QStringLiteral("SELECT id FROM attempts WHERE uid = ?"), {uid});
        known.isValid())
        return known.toLongLong();
    // RETURNING id gives the new row's key from the same statement; the values follow the column
    // list exactly, with trainee_key from toCaseFolded() and times through columnFromTime.
    const qint64 id = single(db,
                             QStringLiteral(
                                 "INSERT INTO attempts (uid, trainee, trainee_key, exercise, exercise_title, mode,"
                                 " graded, host, started_at, ended_at, stages, stages_passed, passed_first_time,"
                                 " errors, grade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                             {uid, summary.trainee, summary.trainee.toCaseFolded(), summary.exercise,
                              summary.exerciseTitle, summary.mode, int(summary.graded), summary.host,
                              columnFromTime(summary.startedAt), columnFromTime(summary.endedAt), summary.stages,
                              summary.stagesPassed, summary.passedFirstTime, summary.errors, summary.grade})
                          .toLongLong();
    // Prepared once and run again for each check instead of building the statement per row.
    QSqlQuery insertCheck = prepare(db, QStringLiteral("INSERT INTO attempt_checks (attempt_id, position, stage,"
                                                       " stage_title, passed, errors, checked_at)"
                                                       " VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (qsizetype i = 0; i < attempt.checks.size(); ++i) {
        const AttemptCheck &check = attempt.checks[i];
        // position is the check's 1-based place in the list, so selectAttempt can restore the
        // order the checks were made in; the errors go in as one encoded string.
        runPrepared(insertCheck, {id, i + 1, check.stage, check.stageTitle, int(check.passed), encodeList(check.errors),
                                  columnFromTime(check.checkedAt)});
    }
    return id;
}

QList<AttemptSummary> selectAttempts(const QSqlDatabase &db, const ExamFilter &filter, qint64 offset, int limit)
{
    // The filter's values come first and limit and offset last, matching the order of their
    // placeholders in the SQL below.
    const FilterSql condition = nameDaysSeatSql(filter, kNameColumn);
    // Newest first; id orders attempts that started at the same time, so pages taken by offset
    // keep a fixed order.
    QSqlQuery query = run(db,
                          u"SELECT " + kAttemptColumns + u" FROM attempts" + condition.sql
                              + u" ORDER BY started_at DESC, id DESC LIMIT ? OFFSET ?",
                          condition.values + QVariantList{limit, offset});
    QList<AttemptSummary> attempts;
    while (query.next())
        attempts.append(attemptFrom(query));
    return attempts;
}

qint64 countAttempts(const QSqlDatabase &db, const ExamFilter &filter)
{
    const FilterSql condition = nameDaysSeatSql(filter, kNameColumn);
    return single(db, u"SELECT COUNT(*) FROM attempts" + condition.sql, condition.values).toLongLong();
}

std::optional<AttemptRecord> selectAttempt(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery found = run(db, u"SELECT " + kAttemptColumns + u" FROM attempts WHERE id = ?", {id});
    if (!found.next())
        return std::nullopt;
    AttemptRecord attempt{attemptFrom(found), {}};
    QSqlQuery checks = run(db,
                           QStringLiteral("SELECT stage, stage_title, passed, errors, checked_at FROM attempt_checks"
                                          " WHERE attempt_id = ? ORDER BY position"),
                           {id});
    while (checks.next()) {
        attempt.checks.append({checks.value(0).toInt(), checks.value(1).toString(), checks.value(2).toInt() != 0,
                               decodeList(checks.value(3).toString()), timeFromColumn(checks.value(4))});
    }
    return attempt;
}

} // namespace aos::archive::detail
