#pragma once

#include <QString>
#include <QStringList>

// What the analysis's readers of the archive share.
namespace aos::analysis::detail {

// The mark of a right answer, as the result log and the archive hold it.
QString rightMark();

// A list of texts as the archive stores it (a JSON array of strings); empty when it is not one.
QStringList decodeList(const QString &json);

} // namespace aos::analysis::detail
