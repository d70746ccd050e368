#include "control/resultlog.h"

#include "platform/codepage.h"
#include "platform/textfile.h"


namespace aos::resultlog {
namespace {

constexpr int kHeaderLines = 3;
constexpr int kLinesBeforeCorrect = 3; // time, question, answer
constexpr qsizetype kContinuationIndent = 18;

// The log is compared as it stands in the file: nothing needs decoding to be counted.
const QByteArray &rightMarkLine()
{
    static const QByteArray line = cp1251::encode(u" Оценка           Верно");
    return line;
}

bool isContinuation(QByteArrayView line)
{
    if (line.size() < kContinuationIndent)
        return false;
    for (qsizetype i = 0; i < kContinuationIndent; ++i) {
        if (line[i] != ' ')
            return false;
    }
    return true;
}

// Every line of the log, split once; counting and showing both walk this.
std::vector<QByteArrayView> splitLines(TextReader reader)
{
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(reader.content().size() / 32));
    while (!reader.atEnd())
        lines.push_back(reader.readLineView());
    return lines;
}

Counts countAnswers(const std::vector<QByteArrayView> &lines)
{
    Counts counts;
    const size_t end = lines.size();
    size_t next = kHeaderLines;
    auto take = [&]() -> QByteArrayView { return next < end ? lines[next++] : QByteArrayView(); };
    // A block starts only where the next line is not empty.
    while (next < end && !lines[next].isEmpty()) {
        next += kLinesBeforeCorrect + 1; // up to and including the correct answer
        QByteArrayView line = take();
        while (isContinuation(line))
            line = take();
        if (line == rightMarkLine())
            ++counts.right;
        ++next; // the closing line of "="
        ++counts.answers;
    }
    return counts;
}

// The lines as shown: leading blanks and control characters dropped, blank lines left out.
std::vector<QByteArrayView> displayLines(const std::vector<QByteArrayView> &lines)
{
    std::vector<QByteArrayView> shown;
    shown.reserve(lines.size());
    for (QByteArrayView line : lines) {
        qsizetype start = 0;
        while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32)
            ++start;
        if (start < line.size())
            shown.push_back(line.sliced(start));
    }
    return shown;
}

} // namespace

QString Report::line(qsizetype index) const
{
    return cp1251::decode(m_lines[size_t(index)]);
}

QStringList Report::lines() const
{
    QStringList all;
    all.reserve(lineCount());
    for (qsizetype i = 0; i < lineCount(); ++i)
        all.append(line(i));
    return all;
}

Report readReport(const QString &fileName)
{
    const TextReader reader(fileName);
    const std::vector<QByteArrayView> lines = splitLines(reader);
    Report report;
    report.counts = countAnswers(lines);
    report.m_content = reader.content(); // shared: the views stay valid
    report.m_lines = displayLines(lines);
    return report;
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
