#pragma once

#include "exchange/portablequestion.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace aos::exchange {

// The formats a file is converted between, told by its extension.
enum class Format { Bank, Gift, MoodleXml };

// The format of a file name: ".txt" a bank, ".gift" GIFT, ".xml" Moodle XML; nothing else.
std::optional<Format> formatOf(const QString &fileName);

struct ConversionReport
{
    int written = 0;           // questions in the output
    QList<ImportNote> skipped; // questions of the input the output does not hold
};

// Converts `input` into `output`, the formats chosen by the extensions; the output is
// replaced in one step. Pictures that come inside a Moodle XML file are written beside the
// bank they are imported into, those of the questions written only. A formula that shows a
// picture goes into Moodle XML as its drawing; GIFT leaves its question out and lists it.
// Throws AppError when the input cannot be read, the output cannot be written, or a bank
// would have to hold characters code page 1251 lacks (these are listed, and nothing is
// written, pictures included).
ConversionReport convert(const QString &input, const QString &output);

// The questions of a GIFT or Moodle XML file `input` as bank records, for a bank in
// `bankFolder` (the pictures inside a Moodle XML file that these questions show are written
// there, under "pictures/"), with the questions left out and why. Throws AppError when the input cannot be read or is neither.
ImportResult importQuestions(const QString &input, const QDir &bankFolder);

// The report as lines for the instructor: each skipped question with its reason, then the
// counts.
QStringList reportLines(const ConversionReport &report);

} // namespace aos::exchange
