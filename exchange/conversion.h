#pragma once

#include "exchange/portablequestion.h"
#include "platform/apperror.h"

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
    QList<ImportNote> notes;   // how questions taken were changed; number 0 for the file as a whole
    QStringList replaced;      // characters replaced to fit code page 1251, with their questions
};

struct ConversionOptions
{
    // Characters a bank cannot hold are replaced by close forms where they have one, rather
    // than keeping the whole bank from being written.
    bool replaceCharacters = false;
};

// The failure of a conversion into a bank that would have to hold characters code page 1251
// lacks: its text lists them, each with its question and place.
class UnencodableCharacters : public AppError
{
public:
    using AppError::AppError;
};

// Converts `input` into `output`, the formats chosen by the extensions; the output is
// replaced in one step. Pictures that come inside a Moodle XML file are written beside the
// bank they are imported into, those of the questions written only. A formula that shows a
// picture goes into Moodle XML as its drawing; GIFT leaves its question out and lists it.
// Throws AppError when the input cannot be read, the output cannot be written, or
// (UnencodableCharacters) a bank would have to hold characters code page 1251 lacks (these
// are listed, and nothing is written, pictures included).
ConversionReport convert(const QString &input, const QString &output, const ConversionOptions &options = {});

// The questions of a GIFT or Moodle XML file `input` as bank records, for a bank in
// `bankFolder` (the pictures inside a Moodle XML file that these questions show are written
// there, under "pictures/"), with the questions left out and why. Throws AppError when the input cannot be read or is neither.
ImportResult importQuestions(const QString &input, const QDir &bankFolder);

// An import's notes as lines for the instructor: those about the file, each skipped question
// with its reason, then the changes to questions taken, each naming its question as the file
// numbers and titles it.
QStringList noteLines(const QList<ImportNote> &skipped, const QList<ImportNote> &notes);

// The report as lines for the instructor: the notes, the replaced characters, then the counts.
QStringList reportLines(const ConversionReport &report);

} // namespace aos::exchange
