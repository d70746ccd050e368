#include "analysis/analysisdatabase.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace aos::analysis::detail {

QString rightMark()
{
    return QStringLiteral("Верно");
}

QStringList decodeList(const QString &json)
{
    QStringList texts;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    texts.reserve(array.size());
    for (const QJsonValue &value : array)
        texts << value.toString();
    return texts;
}

} // namespace aos::analysis::detail
