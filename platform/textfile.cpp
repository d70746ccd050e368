#include "platform/textfile.h"

#include "platform/apperror.h"
#include "platform/codepage.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <utility>
#include <unistd.h>

namespace aos {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfFile = '\x1a';
constexpr qsizetype kWriteChunk = 256 * 1024;

bool isBlankOrLineEnd(char c)
{
    return c == ' ' || c == '\t' || c == kCR || c == kLF;
}

bool endsToken(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

AppError openFailure(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        return AppError::pathNotFound();
    if (!info.exists())
        return AppError::fileNotFound();
    return AppError::fileAccessDenied();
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

TextWriter::TextWriter(const QString &fileName, Mode mode)
    : m_file(fileName)
{
    QIODevice::OpenMode openMode = QIODevice::WriteOnly;
    if (mode == Mode::Append) {
        if (!QFileInfo::exists(fileName))
            throw AppError::fileNotFound();
        openMode |= QIODevice::Append;
    } else {
        openMode |= QIODevice::Truncate;
    }
    if (!m_file.open(openMode | QIODevice::Unbuffered))
        throw openFailure(fileName);
    m_buffer = std::make_unique<char[]>(size_t(kWriteChunk));
}

TextWriter::~TextWriter()
{
    // Closing on the way out of a failed operation keeps what was written, as the file
    // would hold it had every line gone straight to disk, and must not throw again.
    if (m_file.isOpen()) {
        if (m_buffered > 0)
            m_file.write(m_buffer.get(), m_buffered);
        m_file.close();
    }
}

void TextWriter::writeLine(QStringView text)
{
    write(cp1251::encode(text));
    write("\r\n");
}

void TextWriter::writeRawLine(QByteArrayView bytes)
{
    write(bytes);
    write("\r\n");
}

void TextWriter::write(QByteArrayView bytes)
{
    if (m_buffered + bytes.size() > kWriteChunk) {
        flush();
        if (bytes.size() > kWriteChunk) {
            if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
                throw AppError::diskFull();
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_buffered, bytes.data(), size_t(bytes.size()));
    m_buffered += bytes.size();
}

void TextWriter::flush()
{
    const qsizetype pending = std::exchange(m_buffered, 0);
    if (pending > 0 && m_file.write(m_buffer.get(), pending) != pending)
        throw AppError::diskFull();
}

void TextWriter::close()
{
    flush();
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throw AppError::diskFull();
}

void TextWriter::closeDurably()
{
    flush();
    if (::fsync(m_file.handle()) != 0)
        throw AppError::diskFull();
    close();
}

} // namespace aos
