/*
 * Parses an old result log in the cp1251 code page. readLogHeader takes the date, name and
 * position lines, and readAnswerBlock then takes one block at a time from where the reader stands.
 * Line prefixes are matched as encoded bytes, so only the text that is kept is decoded. dateFrom
 * and timeFrom turn the log's date and time text into values.
 */
#include "archive/logblocks_p.h"

#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

#include <QLocale>

namespace aos::archive::detail {
namespace {

// A correct answer that runs over several lines continues on lines that begin with this many
// blanks.
constexpr qsizetype kContinuationIndent = 18;

// The line's text after `prefix` (as the log's bytes), the whole line when it lacks it:
// compared and cut as bytes, so that only what is kept is decoded.
QString after(QByteArrayView line, QByteArrayView prefix)
{
    return cp1251::decode(line.startsWith(prefix) ? line.sliced(prefix.size()) : line);
}

bool isContinuation(QByteArrayView line)
{
    // All of the first 18 bytes must be blanks, so a shorter line, a blank one included, is never
    // a continuation.
    return line.size() >= kContinuationIndent && line.first(kContinuationIndent).count(' ') == kContinuationIndent;
}

} // namespace

QDate dateFrom(const QString &text)
{
    const QLocale locale;
    for (const QString &format : {locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yyyy")}) {
        QDate date = locale.toDate(text.trimmed(), format);
        if (date.isValid())
            return date.year() < 1950 ? date.addYears(100) : date; // two-digit years
    }
    return {};
}

QTime timeFrom(const QString &text)
{
    // The log's own form, "H:mm:ss", read directly: the general parser costs more than the
    // rest of an answer's import.
    const QStringView time = QStringView(text).trimmed();
    // For example, "9:05:07" has size 7 and colons at indexes 4 and 1, which gives hours "9",
    // minutes "05" and seconds "07". Any text that fails these checks goes on to the format parser
    // below.
    if (time.size() >= 7 && time.size() <= 8 && time[time.size() - 3] == u':' && time[time.size() - 6] == u':') {
        bool hoursRead = false, minutesRead = false, secondsRead = false;
        const int hours = time.first(time.size() - 6).toInt(&hoursRead);
        const int minutes = time.sliced(time.size() - 5, 2).toInt(&minutesRead);
        const int seconds = time.last(2).toInt(&secondsRead);
        if (hoursRead && minutesRead && secondsRead && QTime::isValid(hours, minutes, seconds))
            return QTime(hours, minutes, seconds);
    }
    for (const char *format : {"H:mm:ss", "h:mm:ss AP", "h:mm:ss ap"}) {
        if (const QTime time = QTime::fromString(text.trimmed(), QLatin1StringView(format)); time.isValid())
            return time;
    }
    return QTime(0, 0);
}

ExamHeader readLogHeader(TextReader &reader, const QString &fileName)
{
    ExamHeader header;
    const QString dateLine = reader.readLine();
    const QStringView dateCaption = kLogDatePrefix.chopped(2); // the blanks after it may vary
    if (!dateLine.startsWith(dateCaption))
        throw AppError(fileName + u": это не протокол экзамена (нет строки «Дата сдачи»)");
    // The date is kept as trimmed text; dateFrom reads it later.
    header.logDate = dateLine.mid(dateCaption.size()).trimmed();
    header.examinee = reader.readLine();
    header.position = reader.readLine();
    return header;
}

std::optional<ArchivedAnswer> readAnswerBlock(TextReader &reader, bool &endsWhole)
{
    static const QByteArray timePrefix = cp1251::encode(u" Время ");
    static const QByteArray questionPrefix = cp1251::encode(u" Вопрос ");
    static const QByteArray answerPrefix = cp1251::encode(u" Ответ был сделан ");
    static const QByteArray correctPrefix = cp1251::encode(u" Правильный ответ ");
    static const QByteArray markPrefix = cp1251::encode(u" Оценка           ");
    static const QByteArray closingLine(40, '=');
    if (reader.atEnd())
        return std::nullopt;
    const QByteArrayView first = reader.readLineView();
    // A blank first line ends the blocks, just as the end of the file does.
    if (first.isEmpty())
        return std::nullopt;
    examfiles::AnswerBlock block;
    block.time = after(first, timePrefix);
    // A line that lacks its expected prefix is decoded whole rather than refused.
    block.question = after(reader.readLineView(), questionPrefix);
    block.answer = after(reader.readLineView(), answerPrefix);
    block.correct << after(reader.readLineView(), correctPrefix);
    QByteArrayView line = reader.readLineView();
    // The first line that is not a continuation is taken as the mark line.
    for (; isContinuation(line); line = reader.readLineView())
        block.correct << cp1251::decode(line.sliced(kContinuationIndent));
    block.mark = after(line, markPrefix);
    // A block with no closing line of 40 "=" is still returned, with endsWhole set to false.
    endsWhole = reader.readLineView() == closingLine;
    return ArchivedAnswer{std::move(block), {}, SlotContent::OptionText, {}};
}

} // namespace aos::archive::detail
