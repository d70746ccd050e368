/*
 * Turns each archive write into one compact JSON object tagged by "op", and parses such a line
 * back into the same variant alternative, so a write can wait in the queue file and be made later.
 * toJson hands the variant to the matching objectOf overload. operationFromJson reads the tag,
 * rebuilds the header or answer through the *From helpers, and returns nothing for input without a
 * valid exam id or with an unknown tag. Answer ids are derived from the exam's id and the answer's
 * number.
 */
#include "archive/archiveoperation.h"

#include "platform/namebaseduuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>

namespace aos::archive {
namespace {

QString timeText(const QDateTime &time)
{
    // Converting to UTC first gives the text a fixed zone, so a time written at one seat reads
    // back as the same instant anywhere.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timeFrom(const QJsonValue &value)
{
    // Missing or unparsable text gives an invalid QDateTime, not an error.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QJsonObject headerObject(const ExamHeader &header)
{
    return {{"examinee", header.examinee}, {"position", header.position}, {"staffCategory", header.staffCategory},
            {"ruleSet", header.ruleSet},   {"host", header.host},         {"startedAt", timeText(header.startedAt)},
            {"logDate", header.logDate}};
}

ExamHeader headerFrom(const QJsonObject &object)
{
    // Values follow ExamHeader's member order; a missing key reads as an empty string.
    return {object["examinee"].toString(), object["position"].toString(), object["staffCategory"].toString(),
            object["ruleSet"].toString(),  object["host"].toString(),     timeFrom(object["startedAt"]),
            object["logDate"].toString()};
}

QJsonObject answerObject(const ArchivedAnswer &answer)
{
    const examfiles::AnswerBlock &logged = answer.logged;
    return {{"time", logged.time},
            {"question", logged.question},
            {"answer", logged.answer},
            {"correct", QJsonArray::fromStringList(logged.correct)},
            {"mark", logged.mark},
            {"options", QJsonArray::fromStringList(answer.options)},
            {"optionContent", contentName(answer.optionContent)},
            {"answeredAt", timeText(answer.answeredAt)}};
}

QStringList stringsFrom(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings << item.toString();
    return strings;
}

ArchivedAnswer answerFrom(const QJsonObject &object)
{
    // The inner braces rebuild the logged AnswerBlock in member order: time, question, answer,
    // correct, mark.
    return {{object["time"].toString(), object["question"].toString(), object["answer"].toString(),
             stringsFrom(object["correct"]), object["mark"].toString()},
            stringsFrom(object["options"]),
            contentFromName(object["optionContent"].toString()),
            timeFrom(object["answeredAt"])};
}

QJsonObject objectOf(const BeginExam &begin)
{
    return {{"op", "begin"},
            {"exam", begin.exam.toString()},
            {"header", headerObject(begin.header)},
            {"imported", begin.imported}};
}

QJsonObject objectOf(const RecordAnswer &record)
{
    return {{"op", "answer"},
            {"exam", record.exam.toString()},
            {"answer", record.answer.toString()},
            {"content", answerObject(record.content)}};
}

QJsonObject objectOf(const FinishExam &finish)
{
    return {{"op", "finish"}, {"exam", finish.exam.toString()}, {"at", timeText(finish.at)}};
}

} // namespace

QByteArray toJson(const ArchiveOperation &operation)
{
    // The generic lambda picks the objectOf overload for whichever alternative the variant holds.
    const QJsonObject object = std::visit([](const auto &op) { return objectOf(op); }, operation);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ArchiveOperation> operationFromJson(QByteArrayView json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray());
    const QJsonObject object = document.object();
    // For input that is not an object, object() is empty, so the exam id is null and the single
    // test below rejects both cases.
    const QUuid exam(object["exam"].toString());
    if (!document.isObject() || exam.isNull())
        return std::nullopt;

    // A missing or unknown "op" falls through to nothing, as does an answer write without a valid
    // answer id.
    const QString op = object["op"].toString();
    if (op == u"begin")
        return BeginExam{exam, headerFrom(object["header"].toObject()), object["imported"].toBool()};
    if (op == u"answer") {
        const QUuid answer(object["answer"].toString());
        if (answer.isNull())
            return std::nullopt;
        return RecordAnswer{exam, answer, answerFrom(object["content"].toObject())};
    }
    if (op == u"finish")
        return FinishExam{exam, timeFrom(object["at"])};
    return std::nullopt;
}

QUuid answerUid(const QUuid &exam, qsizetype number)
{
    // 24 bytes hold any qint64 in decimal with its sign, which is at most 20 characters.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, qint64(number)).ptr;
    // The name is the bare decimal digits, e.g. "3" for the third answer, so the same exam and
    // number always give the same name bytes.
    return nameBasedUuid(exam, QByteArrayView(digits, end - digits));
}

} // namespace aos::archive
