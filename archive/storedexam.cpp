/*
 * Converts between the archive's exam and answer rows and the in-memory records, and writes and
 * reads the JSON arrays in which lists of texts are stored. readStoredExam() reads the exam row by
 * kSummaryColumns plus its chain fields, then its answers in stored order. The time helpers map an
 * invalid time to a NULL column and back.
 */
#include "archive/storedexam_p.h"

#include "archive/sqlstatement.h"
#include "platform/utf8.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace aos::archive::detail {

const QString kSummaryColumns = QStringLiteral(
    "id, uid, host, examinee, position, staff_category, rule_set, log_date, started_at, ended_at, finished, imported,"
    " answers, right_answers, grade");

ExamSummary summaryFrom(const QSqlQuery &query)
{
    ExamSummary summary;
    // Indexes follow kSummaryColumns, but the header takes them in its own order: examinee,
    // position, staff category, rule set, host, start, log date. Host, column 2, is therefore
    // filled fifth.
    summary.id = query.value(0).toLongLong();
    summary.uid = QUuid(query.value(1).toString());
    summary.header = {query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toString(), query.value(2).toString(), timeFromColumn(query.value(8)),
                      query.value(7).toString()};
    summary.endedAt = timeFromColumn(query.value(9));
    summary.finished = query.value(10).toInt() != 0;
    summary.imported = query.value(11).toInt() != 0;
    summary.counts = {query.value(12).toLongLong(), query.value(13).toLongLong()};
    summary.grade = query.value(14).toString();
    return summary;
}

std::optional<StoredExam> readStoredExam(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery exam = run(db, u"SELECT " + kSummaryColumns + u", seat_serial, prev_hash, hash FROM exams WHERE id = ?",
                         {id});
    // No exam of that id gives nullopt; an exam with no answer rows gives an empty list of
    // answers.
    if (!exam.next())
        return std::nullopt;
    StoredExam stored;
    stored.record.summary = summaryFrom(exam);
    // The chain fields come right after the 15 summary columns, at 15 to 17, so kSummaryColumns
    // cannot gain or lose a column without moving them.
    stored.seatSerial = exam.value(15).toLongLong();
    stored.previousHash = exam.value(16).toString().toLatin1();
    stored.hash = exam.value(17).toString().toLatin1();

    QSqlQuery answers = run(db,
                            QStringLiteral("SELECT answered_at, time_text, question, options, option_content, given,"
                                           " correct, mark FROM answers WHERE exam_id = ? ORDER BY position"),
                            {id});
    while (answers.next()) {
        stored.record.answers.append(
            {{answers.value(1).toString(), answers.value(2).toString(), answers.value(5).toString(),
              decodeList(answers.value(6).toString()), answers.value(7).toString()},
             decodeList(answers.value(3).toString()),
             contentFromName(answers.value(4).toString()),
             timeFromColumn(answers.value(0))});
    }
    return stored;
}

namespace {

QByteArrayView escaped(char16_t c, char (&spelled)[7])
{
    switch (c) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\b':
        return "\\b";
    case u'\f':
        return "\\f";
    case u'\n':
        return "\\n";
    case u'\r':
        return "\\r";
    case u'\t':
        return "\\t";
    default:
        std::snprintf(spelled, sizeof spelled, "\\u%04x", unsigned(c));
        return QByteArrayView(spelled, 6);
    }
}

} // namespace

// As QJsonDocument writes it, compact, without building a document: an import writes two
// lists an answer. Plain runs go to UTF-8 whole; only what JSON escapes is looked at alone.
void appendList(QByteArray &json, const QStringList &texts)
{
    json += '[';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            json += ',';
        json += '"';
        const QStringView text = texts[i];
        qsizetype plainFrom = 0;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const char16_t c = text[k].unicode();
            // Everything from 0x20 up, except quote and backslash, stays in the current plain run.
            // For the text a"b, the run a is written, then the escape \", then b after the loop.
            if (c >= 0x20 && c != u'"' && c != u'\\')
                continue;
            utf8::append(json, text.sliced(plainFrom, k - plainFrom));
            char spelled[7];
            json += escaped(c, spelled);
            plainFrom = k + 1;
        }
        // The run after the last escaped character, or the whole text when nothing was escaped.
        utf8::append(json, text.sliced(plainFrom));
        json += '"';
    }
    // An empty list gives [].
    json += ']';
}

QString encodeList(const QStringList &texts)
{
    QByteArray json;
    appendList(json, texts);
    return QString::fromUtf8(json);
}

QStringList decodeList(const QString &json)
{
    QStringList texts;
    // Text that is not a JSON array gives an empty array and so an empty list; items that are not
    // strings become empty strings.
    for (const QJsonValue &item : QJsonDocument::fromJson(json.toUtf8()).array())
        texts << item.toString();
    return texts;
}

QDateTime timeFromColumn(const QVariant &milliseconds)
{
    // In UTC: a local time would look up the time zone for every answer read.
    return milliseconds.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(milliseconds.toLongLong(), Qt::UTC);
}

QVariant columnFromTime(const QDateTime &time)
{
    // The inverse of timeFromColumn(): milliseconds since the epoch, or a NULL typed as an
    // integer.
    return time.isValid() ? QVariant(time.toMSecsSinceEpoch()) : nullInteger();
}

} // namespace aos::archive::detail
