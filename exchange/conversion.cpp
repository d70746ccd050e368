#include "exchange/conversion.h"

#include "exchange/bankquestions.h"
#include "exchange/gift.h"
#include "exchange/moodlexml.h"
#include "platform/apperror.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>

namespace aos::exchange {
namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw file.exists() ? AppError::fileAccessDenied() : AppError::fileNotFound();
    return file.readAll();
}

// The questions of the input as bank records; pictures imported land in `bankFolder`.
ImportResult read(const QString &input, Format format, const QDir &bankFolder)
{
    switch (format) {
    case Format::Bank:
        return {readBankQuestions(input), {}, {}};
    case Format::Gift:
        return fromGift(QString::fromUtf8(readAll(input)));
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

ConversionReport convert(const QString &input, const QString &output)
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
    report.written = int(imported.questions.size());
    if (*to == Format::Bank) {
        if (const QStringList unencodable = unencodableCharacters(imported.questions); !unencodable.isEmpty())
            throw AppError(QStringLiteral("Банк не записан: кодовая страница 1251 не вмещает некоторые знаки.\n")
                           + unencodable.join(u'\n'));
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

QStringList reportLines(const ConversionReport &report)
{
    QStringList lines;
    for (const ImportNote &note : report.skipped)
        lines.append(QStringLiteral("Пропущен вопрос %1 «%2»: %3").arg(note.number).arg(note.title, note.text));
    lines.append(QStringLiteral("Записано вопросов: %1, пропущено: %2").arg(report.written).arg(report.skipped.size()));
    return lines;
}

} // namespace aos::exchange
