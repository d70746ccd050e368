/*
 * Saves and loads the seat's last known chain end as one JSON line in the working directory, and
 * shortens hashes so a person can copy them onto a paper protocol.
 */
#include "archive/chainheadfile.h"

#include "platform/safefile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace aos::archive {

void writeRecordedHead(const RecordedHead &recorded)
{
    const QJsonObject json{{"host", recorded.head.host},
                           {"exams", recorded.head.exams},
                           {"hash", QString::fromLatin1(recorded.head.hash)},
                           {"lastExam", recorded.lastExam.toString(QUuid::WithoutBraces)},
                           {"finished", recorded.finished}};
    safefile::replace(QString(kChainHeadFile), QByteArray(QJsonDocument(json).toJson(QJsonDocument::Compact) + "\r\n"));
}

std::optional<RecordedHead> readRecordedHead()
{
    QFile file(kChainHeadFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    RecordedHead recorded{
        {json.value("host").toString(), json.value("exams").toInteger(), json.value("hash").toString().toLatin1()},
        QUuid(json.value("lastExam").toString())};
    // A missing host or an exam count of zero or less counts as no record, since an end worth
    // checking has a host and at least one exam.
    if (recorded.head.host.isEmpty() || recorded.head.exams <= 0)
        return std::nullopt;
    return recorded;
}

QString shortHash(const QByteArray &hash)
{
    // E.g. a hash beginning "0a1b2c3d4e5f6071" gives "0A1B-2C3D-4E5F-6071"; a hash shorter than 16
    // digits ends in a shorter group.
    const QString digits = QString::fromLatin1(hash.left(16)).toUpper();
    QStringList groups;
    for (qsizetype i = 0; i < digits.size(); i += 4)
        groups << digits.mid(i, 4);
    return groups.join(u'-');
}

} // namespace aos::archive
