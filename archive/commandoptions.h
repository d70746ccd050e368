#pragma once

#include "archive/examstore.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace aos {

// What the commands that write out exams or figures read from their options: --csv or --pdf,
// -o FILE and the filter options (--name, --from, --to, --seat, --category, --rules, --bank),
// each of the last two kinds followed by its value.
struct OutputOptions
{
    enum class Format { Unset, Csv, Pdf };
    Format format = Format::Unset;
    QString outputFile; // empty: standard output
    archive::ExamFilter filter;
};

// Takes a command's own option, one without a value: returns false when `option` is not one
// of them, and sets `mistake` when it is one used wrongly.
using OwnOptionTaker = std::function<bool(const QString &option, QString &mistake)>;

// Reads `options` in their order into `read`, giving `takeOwn` any option besides the shared
// ones. Returns the first mistake for the command to report, or an empty text when all were
// read. Throws AppError for a bad date.
QString readOutputOptions(const QStringList &options, OutputOptions &read, const OwnOptionTaker &takeOwn = {});

} // namespace aos
