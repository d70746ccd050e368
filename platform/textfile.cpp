#include "platform/textfile.h"

#include "platform/apperror.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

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
