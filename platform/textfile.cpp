#include "platform/textfile.h"

#include "platform/apperror.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace aos {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfFile = '\x1a';

bool isBlankOrLineEnd(char c)
{
    return c == ' ' || c == '\t' || c == kCR || c == kLF;
}

bool endsToken(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

constexpr qsizetype kStretch = 64;

// A bit for each CR among the `length` bytes from begin, at most 64.
quint64 carriageReturnBits(const char *begin, qsizetype length)
{
#if defined(__SSE2__)
    if (length == kStretch) {
        const __m128i cr = _mm_set1_epi8(kCR);
        quint64 bits = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + 16 * part));
            bits |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << (16 * part);
        }
        return bits;
    }
#endif
    quint64 bits = 0;
    for (qsizetype i = 0; i < length; ++i)
        bits |= quint64(begin[i] == kCR) << i;
    return bits;
}

} // namespace

TextReader::TextReader(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Reading reports a missing file the same way whatever part of its path is missing.
        if (!QFileInfo::exists(fileName))
            throw AppError::fileNotFound();
        throw AppError::fileAccessDenied();
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError::fileAccessDenied();
    setContent(std::move(content));
}

TextReader TextReader::fromBytes(QByteArray content)
{
    TextReader reader;
    reader.setContent(std::move(content));
    return reader;
}

void TextReader::setContent(QByteArray content)
{
    const qsizetype endOfFile = content.indexOf(kEndOfFile);
    if (endOfFile >= 0)
        content.truncate(endOfFile);
    m_content = std::move(content);
    m_position = 0;
}

QByteArrayView TextReader::nextLine()
{
    if (atEnd())
        return {};
    const char *begin = m_content.constData() + m_position;
    const qsizetype remaining = m_content.size() - m_position;
    const auto *cr = static_cast<const char *>(std::memchr(begin, kCR, size_t(remaining)));
    if (!cr) {
        m_position = m_content.size();
        return QByteArrayView(begin, remaining);
    }
    const qsizetype length = cr - begin;
    m_position += length + 1;
    if (m_position < m_content.size() && m_content.at(m_position) == kLF)
        ++m_position;
    return QByteArrayView(begin, length);
}

QString TextReader::readLine()
{
    return cp1251::decode(nextLine());
}

QByteArray TextReader::readRawLine()
{
    return nextLine().toByteArray();
}

qsizetype TextReader::readLineViews(QByteArrayView *lines, qsizetype capacity)
{
    Q_ASSERT(capacity >= kStretch);
    const char *data = m_content.constData();
    const qsizetype size = m_content.size();
    qsizetype count = 0;
    qsizetype lineStart = m_position;
    // Line ends are found 64 bytes at a time, a bit for each: searching line by line costs
    // more than the line itself on the short lines of a log. A stretch holds at most 64 line
    // ends, so it is read only while that many places are left.
    qsizetype stretch = m_position;
    while (stretch < size && count + kStretch <= capacity) {
        const qsizetype length = std::min(kStretch, size - stretch);
        for (quint64 bits = carriageReturnBits(data + stretch, length); bits != 0; bits &= bits - 1) {
            const qsizetype cr = stretch + std::countr_zero(bits);
            lines[count++] = QByteArrayView(data + lineStart, cr - lineStart);
            lineStart = cr + 1 < size && data[cr + 1] == kLF ? cr + 2 : cr + 1;
        }
        stretch += length;
    }
    // The last line has no line end. A line cut off by a full list is read again next time.
    if (stretch >= size && lineStart < size && count < capacity) {
        lines[count++] = QByteArrayView(data + lineStart, size - lineStart);
        lineStart = size;
    }
    m_position = lineStart;
    return count;
}

void TextReader::skipLines(qint64 count)
{
    for (qint64 i = 0; i < count && !atEnd(); ++i)
        nextLine();
}

std::optional<QString> TextReader::readToken()
{
    while (!atEnd() && isBlankOrLineEnd(m_content.at(m_position)))
        ++m_position;
    if (atEnd())
        return std::nullopt;
    const qsizetype start = m_position;
    while (!atEnd() && !endsToken(m_content.at(m_position)))
        ++m_position;
    return cp1251::decode(QByteArrayView(m_content).sliced(start, m_position - start));
}

bool TextReader::skipBlanksAndControls()
{
    while (!atEnd() && endsToken(m_content.at(m_position)))
        ++m_position;
    return !atEnd();
}

void TextLines::add(QStringView text)
{
    m_bytes += cp1251::encode(text);
    m_bytes += "\r\n";
}

void TextLines::addRaw(QByteArrayView bytes)
{
    m_bytes += bytes;
    m_bytes += "\r\n";
}

} // namespace aos
