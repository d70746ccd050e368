#include "control/resultlog.h"

#include "platform/textfile.h"

namespace aos::resultlog {
namespace {

const QString kRightMarkLine = QStringLiteral(" Оценка           Верно");
const QString kContinuation(18, u' ');

constexpr int kHeaderLines = 3;
constexpr int kLinesBeforeCorrect = 3; // time, question, answer

Counts countAnswers(TextReader reader)
{
    Counts counts;
    reader.skipLines(kHeaderLines);
    // A block starts wherever the log holds more text and the line is not empty; peeking at
    // it means reading it as the block's first line.
    while (!reader.atEnd()) {
        TextReader peek = reader;
        if (peek.readLine().isEmpty())
            break;
        reader.skipLines(kLinesBeforeCorrect + 1); // up to and including the correct answer
        QString line = reader.readLine();
        while (line.startsWith(kContinuation))
            line = reader.readLine();
        if (line == kRightMarkLine)
            ++counts.right;
        reader.skipLines(1); // the closing line of "="
        ++counts.answers;
    }
    return counts;
}

QStringList displayLines(TextReader reader)
{
    QStringList lines;
    while (reader.skipBlanksAndControls())
        lines.append(reader.readLine());
    return lines;
}

} // namespace

Report readReport(const QString &fileName)
{
    const TextReader reader(fileName);
    return Report{countAnswers(reader), displayLines(reader)};
}

QString formatGrade(const Counts &counts)
{
    Q_ASSERT(counts.answers > 0);
    // Hundredths of 5 × right ÷ answers, half up, in whole numbers so that no binary
    // fraction tips a half the wrong way.
    const qint64 hundredths = (1000 * counts.right + counts.answers) / (2 * counts.answers);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString gradeLine(const Counts &counts)
{
    if (counts.answers == 0)
        return QStringLiteral(" Общая оценка не выставлена: в протоколе нет ни одного ответа");
    return u" Общая оценка " + formatGrade(counts);
}

} // namespace aos::resultlog
