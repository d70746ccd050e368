#include "exchange/conversion.h"

#include "exchange/bankquestions.h"
#include "exchange/codepagefit.h"
#include "exchange/gift.h"
#include "exchange/moodlexml.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace aos::exchange {
namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw file.exists() ? AppError::fileAccessDenied() : AppError::fileNotFound();
    return file.readAll();
}

// GIFT is UTF-8, but a bank typed in Notepad and saved as "ANSI" is in code page 1251: a
// file that is not valid UTF-8 is read as that, and the report says so.
ImportResult readGift(const QString &input)
{
    const QByteArray bytes = readAll(input);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return fromGift(text);
    ImportResult result = fromGift(cp1251::decode(bytes));
    result.notes.prepend(
        {0, {}, QStringLiteral("файл не в UTF-8: прочитан как текст в кодовой странице 1251 (Windows)")});
    return result;
}

// The questions of the input as bank records; pictures imported land in `bankFolder`.
ImportResult read(const QString &input, Format format, const QDir &bankFolder)
{
    switch (format) {
    case Format::Bank: {
        ImportResult result;
        result.questions = readBankQuestions(input);
        return result;
    }
    case Format::Gift:
        return readGift(input);
    case Format::MoodleXml:
        return fromMoodleXml(readAll(input), bankFolder);
    }
    return {};
}

// Why GIFT cannot carry a question, or nothing: it names pictures but carries none, and a
// formula's picture has no file of its own to name.
QString whyGiftCannotCarry(const PortableQuestion &question)
{
    for (const PortableQuestion::Option &option : question.options) {
        if (!option.drawing.isEmpty())
            return QStringLiteral("в формуле «%1» рисунок, а GIFT рисунков не несёт (Moodle XML несёт)")
                .arg(option.formulaFile);
    }
    return {};
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

std::optional<Format> formatOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"txt")
        return Format::Bank;
    if (suffix == u"gift")
        return Format::Gift;
    if (suffix == u"xml")
        return Format::MoodleXml;
    return std::nullopt;
}

ConversionReport convert(const QString &input, const QString &output, const ConversionOptions &options)
{
    const std::optional<Format> from = formatOf(input);
    const std::optional<Format> to = formatOf(output);
    if (!from || !to)
        throw AppError(QStringLiteral("Формат файла определяется по расширению: .txt — банк вопросов, .gift — GIFT, "
                                      ".xml — Moodle XML."));
    // File names in a bank are relative to its folder, which is the working directory of the
    // program that reads it: pictures are looked up beside the bank, and put there.
    const QDir inputFolder = QFileInfo(input).absoluteDir();
    const QDir outputFolder = QFileInfo(output).absoluteDir();
    ImportResult imported = read(input, *from, *to == Format::Bank ? outputFolder : inputFolder);

    ConversionReport report;
    report.skipped = imported.skipped;
    report.notes = imported.notes;
    report.written = int(imported.questions.size());
    if (*to == Format::Bank) {
        const CodePageFit fit = fitToCodePage(imported, options.replaceCharacters);
        if (!fit.lacking.isEmpty())
            throw UnencodableCharacters(
                QStringLiteral("Банк не записан: кодовая страница 1251 не вмещает некоторые знаки.\n")
                + fit.lacking.join(u'\n'));
        for (const QString &replacement : fit.replaced)
            report.replaced.append(replacement);
        writePictures(imported.pictures, outputFolder);
        safefile::replace(output, bankBytes(imported.questions));
        return report;
    }
    // The records' pictures are beside the input: a bank's own, or those the import took out.
    writePictures(imported.pictures, inputFolder);
    QList<PortableQuestion> questions;
    for (qsizetype i = 0; i < imported.questions.size(); ++i) {
        PortableQuestion question = toPortable(imported.questions[i], int(i) + 1, inputFolder);
        if (const QString reason = *to == Format::Gift ? whyGiftCannotCarry(question) : QString(); !reason.isEmpty())
            report.skipped.append({int(i) + 1, question.title, reason});
        else
            questions.append(question);
    }
    report.written = int(questions.size());
    const QString category = QFileInfo(input).completeBaseName();
    if (*to == Format::Gift)
        safefile::replace(output, toGift(questions, category).toUtf8());
    else
        safefile::replace(output, toMoodleXml(questions, category, inputFolder));
    return report;
}

ImportResult importQuestions(const QString &input, const QDir &bankFolder)
{
    const std::optional<Format> format = formatOf(input);
    if (!format || *format == Format::Bank)
        throw AppError(QStringLiteral("Вопросы вносятся из файлов GIFT (.gift) и Moodle XML (.xml)."));
    ImportResult imported = read(input, *format, bankFolder);
    writePictures(imported.pictures, bankFolder);
    return imported;
}

QStringList noteLines(const QList<ImportNote> &skipped, const QList<ImportNote> &notes)
{
    QStringList lines;
    for (const ImportNote &note : notes) {
        if (note.number == 0)
            lines.append(capitalized(note.text));
    }
    for (const ImportNote &note : skipped)
        lines.append(QStringLiteral("Пропущен %1: %2").arg(questionName(note.number, note.title), note.text));
    for (const ImportNote &note : notes) {
        if (note.number != 0)
            lines.append(capitalized(questionName(note.number, note.title)) + QStringLiteral(": ") + note.text);
    }
    return lines;
}

QStringList reportLines(const ConversionReport &report)
{
    QStringList lines;
    lines.append(noteLines(report.skipped, report.notes));
    for (const QString &replacement : report.replaced)
        lines.append(capitalized(replacement));
    lines.append(QStringLiteral("Записано вопросов: %1, пропущено: %2").arg(report.written).arg(report.skipped.size()));
    return lines;
}

} // namespace aos::exchange
