#pragma once

#include "exchange/portablequestion.h"

#include <QByteArray>
#include <QDir>

namespace aos::exchange {

// Moodle's question XML: a category, then one "multichoice" question per record; pictures
// travel inside the file, base64-encoded, and a formula as HTML, or as its drawing (PNG)
// when it shows a picture. The record's dialog type
// rides along as a tag, and a picture's or formula's file name in the HTML, so that a file
// written here comes back as the same records.
QByteArray toMoodleXml(const QList<PortableQuestion> &questions, const QString &category, const QDir &bankFolder);

// The questions of a Moodle XML file. The pictures the questions kept show are listed with
// the names they get beside the bank in `bankFolder` (the records name them so), for the
// caller to write once the bank is; nothing is written here. Questions of other kinds
// (numerical, matching, essay, short answer, true-false, ...) and those with a picture in
// their own text are skipped and listed. Texts are trimmed, as Moodle trims them.
// Throws AppError when the file is not well-formed XML.
ImportResult fromMoodleXml(const QByteArray &xml, const QDir &bankFolder);

} // namespace aos::exchange
