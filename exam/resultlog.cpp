#include "exam/resultlog.h"

#include "platform/codepage.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>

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

// Walks the log once, line by line: counts the answer blocks and keeps where the lines to
// show start.
class LogWalk
{
public:
    explicit LogWalk(TextReader reader)
        : m_reader(std::move(reader))
    {
        m_shownStarts.reserve(size_t(m_reader.content().size() / 32));
    }

    Counts count()
    {
        Counts counts;
        for (int line = 0; line < kHeaderLines; ++line)
            next();
        // A block starts only where the next line is not empty.
        while (!atEnd() && !next().isEmpty()) {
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
        while (!atEnd())
            next();
        return counts;
    }

    std::vector<qsizetype> takeShownLineStarts() { return std::move(m_shownStarts); }
    qsizetype widestShownLine() const { return m_widestShown; }

private:
    bool atEnd() const { return m_next == m_read && m_reader.atEnd(); }

    QByteArrayView next()
    {
        if (m_next == m_read && !readBatch())
            return {};
        return m_batch[size_t(m_next++)];
    }

    // Lines are taken from the reader many at a time, far quicker than one by one, and the
    // lines to show are picked from each batch in one go. Kept out of next(), so that taking
    // a line stays a few instructions where it is used.
    Q_NEVER_INLINE bool readBatch()
    {
        m_read = m_reader.readLineViews(m_batch.data(), qsizetype(m_batch.size()));
        m_next = 0;
        const char *content = m_reader.content().constData();
        const size_t kept = m_shownStarts.size();
        m_shownStarts.resize(kept + size_t(m_read));
        qsizetype *start = m_shownStarts.data() + kept;
        for (qsizetype i = 0; i < m_read; ++i) {
            const QByteArrayView shown = shownPart(m_batch[size_t(i)]);
            *start = shown.data() - content;
            start += shown.isEmpty() ? 0 : 1; // a blank line is not shown
            m_widestShown = std::max(m_widestShown, shown.size());
        }
        m_shownStarts.resize(size_t(start - m_shownStarts.data()));
        return m_read > 0;
    }

    TextReader m_reader;
    std::array<QByteArrayView, 256> m_batch;
    qsizetype m_next = 0;
    qsizetype m_read = 0;
    // Where each line to show starts: it ends at the next line end. Far less to write than
    // a view of each line of a long log.
    std::vector<qsizetype> m_shownStarts;
    qsizetype m_widestShown = 0;
};

} // namespace

QString Report::line(qsizetype index) const
{
    const qsizetype start = m_lineStarts[size_t(index)];
    const qsizetype end = m_content.indexOf('\r', start);
    return cp1251::decode(QByteArrayView(m_content).sliced(start, (end < 0 ? m_content.size() : end) - start));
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
    report.m_content = reader.content(); // shared, not copied
    report.m_lineStarts = walk.takeShownLineStarts();
    report.m_widestLine = walk.widestShownLine();
    return report;
}

Counts countAnswers(QByteArray log)
{
    return LogWalk(TextReader::fromBytes(std::move(log))).count();
}

qint64 gradeHundredths(const Counts &counts)
{
    Q_ASSERT(counts.answers > 0);
    // In whole numbers, so that no binary fraction tips a half the wrong way.
    return (1000 * counts.right + counts.answers) / (2 * counts.answers);
}

QString formatGrade(const Counts &counts)
{
    const qint64 hundredths = gradeHundredths(counts);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString gradeLine(const Counts &counts)
{
    if (counts.answers == 0)
        return QStringLiteral(" Общая оценка не выставлена: в протоколе нет ни одного ответа");
    return u" Общая оценка " + formatGrade(counts);
}

} // namespace aos::resultlog
