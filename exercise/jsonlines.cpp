/*
 * Finds the line on which each value of a JSON text begins by a light byte scan rather than a full
 * parse, keyed by a path built while descending. Scanner::value() records the current line, then
 * recurses into objects and arrays; skipSpace() counts newlines and string() steps over strings.
 * lineAt() maps one byte offset to a line separately.
 */
#include "exercise/jsonlines.h"

namespace aos::exercise {
namespace {

class Scanner
{
public:
    explicit Scanner(const QByteArray &text)
        : m_text(text)
    {
    }

    QHash<QString, int> run()
    {
        value(QString());
        return m_lines;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    QString string()
    {
        const qsizetype begin = ++m_pos; // past the opening quote
        // A backslash skips two bytes, so an escaped quote does not end the string; keys are kept
        // with their escapes as they stand.
        while (m_pos < m_text.size() && m_text[m_pos] != '"')
            m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        const QString text = QString::fromUtf8(m_text.mid(begin, m_pos - begin));
        ++m_pos;
        return text;
    }

    // A well-formed text is assumed; on anything else the scan simply stops early.
    void value(const QString &path)
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return;
        // Recorded before descending, so an object's line is that of its opening brace; a repeated
        // key overwrites the earlier line.
        m_lines.insert(path, m_line);
        const char c = m_text[m_pos];
        if (c == '{') {
            ++m_pos;
            for (;;) {
                skipSpace();
                if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                    break;
                const QString key = string();
                skipSpace();
                ++m_pos; // ':'
                // Root keys get no leading dot: "modes", then "modes[0].stages".
                value(path.isEmpty() ? key : path + u'.' + key);
                skipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',')
                    ++m_pos;
            }
            ++m_pos;
        } else if (c == '[') {
            ++m_pos;
            for (int index = 0;; ++index) {
                skipSpace();
                if (m_pos >= m_text.size() || m_text[m_pos] == ']')
                    break;
                value(path + u'[' + QString::number(index) + u']');
                skipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',')
                    ++m_pos;
            }
            ++m_pos;
        } else if (c == '"') {
            string();
        } else {
            // Numbers, true, false and null run up to the next delimiter or space.
            while (m_pos < m_text.size() && !QByteArrayView(",]} \t\r\n").contains(m_text[m_pos]))
                ++m_pos;
        }
    }

    const QByteArray &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    QHash<QString, int> m_lines;
};

} // namespace

QHash<QString, int> jsonValueLines(const QByteArray &json)
{
    return Scanner(json).run();
}

int lineAt(const QByteArray &text, qsizetype offset)
{
    return int(text.left(qBound(qsizetype(0), offset, text.size())).count('\n')) + 1;
}

} // namespace aos::exercise
