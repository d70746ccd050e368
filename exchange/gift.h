#pragma once

#include "exchange/portablequestion.h"

#include <QDir>
#include <QString>

namespace aos::exchange {

// GIFT, Moodle's plain-text question format: a category line, then one multiple-choice
// question per record, in HTML so that pictures can be referenced by their file names. A
// comment before each question names the record's dialog type, so that a file written here
// comes back as the same records.
QString toGift(const QList<PortableQuestion> &questions, const QString &category);

// The questions of a GIFT text. Questions of other kinds (true-false, short answer,
// matching, numerical, essay) are skipped and listed.
ImportResult fromGift(const QString &text);

} // namespace aos::exchange
