/*
 * Stores the registration record as one compact JSON line ending in CRLF, replaced in one step.
 * Reading it back takes each field by name. A record that cannot be opened, or whose exam id is
 * empty or does not parse, counts as no record.
 */
#include "exam/registeredexam.h"

#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace aos::examfiles {

void writeRegisteredExam(const RegisteredExam &exam)
{
    const QJsonObject json{
        {"exam"_L1, exam.exam.toString(QUuid::WithoutBraces)},
        {"examinee"_L1, exam.examinee},
        {"staffCategory"_L1, exam.staffCategory},
        {"ruleSet"_L1, exam.ruleSet},
        {"registeredAt"_L1, exam.registeredAt.toUTC().toString(Qt::ISODateWithMs)},
    };
    safefile::replace(QString(kRegisteredExamFile),
                      QByteArray(QJsonDocument(json).toJson(QJsonDocument::Compact) + "\r\n"));
}

std::optional<RegisteredExam> readRegisteredExam()
{
    QFile file(kRegisteredExamFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Malformed JSON gives an empty object, which leaves a null id and so yields nothing below.
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    RegisteredExam exam{QUuid(json.value("exam"_L1).toString()), json.value("examinee"_L1).toString(),
                        json.value("staffCategory"_L1).toString(), json.value("ruleSet"_L1).toString(),
                        QDateTime::fromString(json.value("registeredAt"_L1).toString(), Qt::ISODateWithMs)};
    if (exam.exam.isNull())
        return std::nullopt;
    return exam;
}

void clearRegisteredExam()
{
    // A failed remove is an error only while the file still exists, so removing a record that is
    // already gone succeeds.
    if (!QFile::remove(kRegisteredExamFile) && QFile::exists(kRegisteredExamFile))
        throw AppError::fileAccessDenied();
}

} // namespace aos::examfiles
