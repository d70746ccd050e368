/*
 * Parses the options shared by the archive commands that write out exams or figures into
 * OutputOptions. readOutputOptions walks the list once and offers each option first to the format
 * check, then to the command's own taker, then to -o and the filter options, each of which takes
 * the next argument as its value. isFilterOption recognises the filter options, takeFilterOption
 * stores them in the ExamFilter, and dateArgument converts the two date options.
 */
#include "archive/commandoptions.h"

#include "platform/apperror.h"

#include <QDate>

namespace aos {
namespace {

using archive::ExamFilter;

// Day-first is tried before ISO, and the first valid reading wins: "05.03.2024" and "2024-03-05"
// give the same date, while "2024/03/05" throws.
QDate dateArgument(const QString &text)
{
    for (const QString &format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (const QDate date = QDate::fromString(text, format); date.isValid())
            return date;
    }
    throw AppError(u"aos-archive: не дата: " + text);
}

bool isFilterOption(const QString &option)
{
    static const QStringList options{"--name", "--from", "--to", "--seat", "--category", "--rules", "--bank"};
    return options.contains(option);
}

// A filter option given twice keeps its last value, because each call overwrites the field.
void takeFilterOption(const QString &option, const QString &value, ExamFilter &filter)
{
    if (option == u"--name")
        filter.name = value;
    else if (option == u"--from")
        filter.from = dateArgument(value);
    else if (option == u"--to")
        filter.to = dateArgument(value);
    else if (option == u"--seat")
        filter.host = value;
    else if (option == u"--category")
        filter.staffCategory = value;
    else if (option == u"--rules")
        filter.ruleSet = value;
    else if (option == u"--bank")
        filter.bankFile = value;
}

} // namespace

QString readOutputOptions(const QStringList &options, OutputOptions &read, const OwnOptionTaker &takeOwn)
{
    using Format = OutputOptions::Format;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options[i];
        if (option == u"--csv" || option == u"--pdf") {
            const Format chosen = option == u"--csv" ? Format::Csv : Format::Pdf;
            // Repeating the same format, as in "--csv --csv", is accepted; only a mix of both
            // formats is refused.
            if (read.format != Format::Unset && read.format != chosen)
                return QStringLiteral("укажите что-то одно: --csv или --pdf");
            read.format = chosen;
            continue;
        }
        QString mistake;
        // The command's taker runs after the format check but before the shared value options, so
        // it sees -o and the filter options before they do.
        if (takeOwn && takeOwn(option, mistake)) {
            if (!mistake.isEmpty())
                return mistake;
            continue;
        }
        if (option != u"-o" && !isFilterOption(option))
            return u"неизвестный параметр " + option;
        if (i + 1 == options.size())
            return u"после " + option + u" не указано значение";
        // The pre-increment consumes the value, so it is never read as an option, even when it
        // starts with "--".
        const QString &value = options[++i];
        if (option == u"-o")
            read.outputFile = value;
        else
            takeFilterOption(option, value, read.filter);
    }
    return {};
}

} // namespace aos
