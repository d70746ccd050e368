#include "platform/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace aos::cp1251 {
namespace {

constexpr const char *kCodecName = "windows-1251";

// Qt's encoder puts its substitution byte (Ctrl-Z) where the code page lacks a character.
constexpr char kQtSubstitute = '\x1a';
constexpr char kReplacement = '?';

// The code page is single-byte: Qt's converter is asked once for all 256 characters, and
// decoding then looks each byte up.
const std::array<char16_t, 256> &decodingTable()
{
    static const std::array<char16_t, 256> table = [] {
        QStringDecoder decoder(kCodecName);
        Q_ASSERT_X(decoder.isValid(), "cp1251", "Qt was built without ICU");
        QByteArray allBytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            allBytes[b] = char(b);
        const QString characters = decoder.decode(allBytes);
        Q_ASSERT(characters.size() == 256);
        std::array<char16_t, 256> result{};
        for (int b = 0; b < 256; ++b)
            result[b] = characters.at(b).unicode();
        return result;
    }();
    return table;
}

QStringEncoder &encoder()
{
    static QStringEncoder instance(kCodecName);
    Q_ASSERT_X(instance.isValid(), "cp1251", "Qt was built without ICU");
    return instance;
}

// Whether `bytes` holds substitutions: more Ctrl-Z bytes than the text had Ctrl-Z characters.
// (The encoder's own error flag cannot be cleared once set, so it is no use for reuse.)
bool hasSubstitutions(QStringView text, const QByteArray &bytes)
{
    return bytes.count(kQtSubstitute) != text.count(QChar(kQtSubstitute));
}

} // namespace

QString decode(QByteArrayView bytes)
{
    const std::array<char16_t, 256> &table = decodingTable();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = table[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray encode(QStringView text)
{
    if (text.isEmpty())
        return {};
    QStringEncoder &enc = encoder();
    enc.resetState();
    QByteArray bytes = enc.encode(text);
    if (!hasSubstitutions(text, bytes))
        return bytes;

    // Only for text holding characters outside the code page: encode code point by code
    // point, so that a genuine Ctrl-Z in the text stays apart from a substitution.
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size()
                                  && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView codePoint = text.mid(i, length);
        enc.resetState();
        const QByteArray encoded = enc.encode(codePoint);
        result += hasSubstitutions(codePoint, encoded) || encoded.size() != 1 ? QByteArray(1, kReplacement) : encoded;
        i += length;
    }
    return result;
}

} // namespace aos::cp1251
