#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace aos::cp1251 {
namespace {

constexpr char kReplacement = '?';

// The characters of bytes 0x80 to 0xFF, as Qt's "windows-1251" converter decodes them (the
// unassigned 0x98 included); bytes below 0x80 are ASCII. The table is written out rather than
// asked of the converter: opening that converter maps a good megabyte of ICU into every run.
// A test holds it to the converter, both ways, for every byte and character.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The same pairs sorted by character, for encoding.
constexpr auto kByCharacter = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> pairs{};
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        pairs[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}();

char encoded(char16_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    const auto found = std::lower_bound(kByCharacter.begin(), kByCharacter.end(),
                                        std::pair(character, (unsigned char)0));
    if (found != kByCharacter.end() && found->first == character)
        return static_cast<char>(found->second);
    return kReplacement;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value < 0x80 ? char16_t(value) : kUpperHalf[value - 0x80];
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one "?", not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += kReplacement;
            ++i;
            continue;
        }
        bytes += encoded(text[i].unicode());
    }
    return bytes;
}

QStringList unencodable(QStringView text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = text.sliced(i, 2).toString();
            ++i;
        } else if (encoded(text[i].unicode()) == kReplacement && text[i] != QLatin1Char(kReplacement)) {
            character = text[i];
        } else {
            continue;
        }
        if (!found.contains(character))
            found.append(character);
    }
    return found;
}

} // namespace aos::cp1251
