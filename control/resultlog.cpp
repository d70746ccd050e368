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

// The line as shown: without its leading blanks and control characters; empty when blank.
QByteArrayView shownPart(QByteArrayView line)
{
    qsizetype start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32)
        ++start;
    return line.sliced(start);
}

// Walks the log once, line by line: counts the answer blocks and keeps the lines to show.
class LogWalk
{
public:
    explicit LogWalk(TextReader reader)
        : m_reader(std::move(reader))
    {
        m_shown.reserve(size_t(m_reader.content().size() / 32));
    }

    Counts count()
    {
        Counts counts;
        for (int line = 0; line < kHeaderLines; ++line)
            next();
        // A block starts only where the next line is not empty.
        while (!m_reader.atEnd() && !next().isEmpty()) {
            for (int line = 1; line <= kLinesBeforeCorrect; ++line) // up to the correct answer
                next();
            QByteArrayView line = next();
            while (isContinuation(line))
                line = next();
            if (line == rightMarkLine())
                ++counts.right;
            next(); // the closing line of "="
            ++counts.answers;
        }
        while (!m_reader.atEnd())
            next();
        return counts;
    }

    std::vector<QByteArrayView> takeShownLines() { return std::move(m_shown); }

private:
    QByteArrayView next()
    {
        if (m_reader.atEnd())
            return {};
        const QByteArrayView line = m_reader.readLineView();
        if (const QByteArrayView shown = shownPart(line); !shown.isEmpty())
            m_shown.push_back(shown);
        return line;
    }

    TextReader m_reader;
    std::vector<QByteArrayView> m_shown;
};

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
    LogWalk walk(reader);
    Report report;
    report.counts = walk.count();
    report.m_content = reader.content(); // shared: the views stay valid
    report.m_lines = walk.takeShownLines();
    return report;
}

Counts countAnswers(QByteArray log)
{
    return LogWalk(TextReader::fromBytes(std::move(log))).count();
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
