/*
 * Converts UTF-16 text to UTF-8 without building a byte array per text. encodedSize counts the
 * bytes, encode writes them into room the caller provides, and append grows a QByteArray by the
 * worst case, encodes into it, then trims it to the real end. Both passes sort each unit the same
 * way, so their counts agree: a high surrogate followed by a low one becomes one four-byte
 * sequence, and any unpaired surrogate becomes a single '?'.
 */
#include "platform/utf8.h"

namespace aos::utf8 {
namespace {

bool isHighSurrogate(char32_t u)
{
    return u >= 0xd800 && u < 0xdc00;
}

bool isLowSurrogate(char32_t u)
{
    return u >= 0xdc00 && u <= 0xdfff;
}

} // namespace

qsizetype encodedSize(QStringView text)
{
    qsizetype size = 0;
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    for (; c != end; ++c) {
        const char32_t u = *c;
        if (u < 0x80)
            size += 1;
        else if (u < 0x800)
            size += 2;
        else if (isHighSurrogate(u) && c + 1 != end && isLowSurrogate(c[1]))
            size += 4, ++c;
        else if (isHighSurrogate(u) || isLowSurrogate(u))
            size += 1; // '?'
        else
            size += 3;
    }
    return size;
}

char *encode(char *out, QStringView text)
{
    auto *put = reinterpret_cast<uchar *>(out);
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    for (; c != end; ++c) {
        const char32_t u = *c;
        if (u < 0x80) {
            *put++ = uchar(u);
        } else if (u < 0x800) {
            *put++ = uchar(0xc0 | (u >> 6));
            *put++ = uchar(0x80 | (u & 0x3f));
        } else if (isHighSurrogate(u) && c + 1 != end && isLowSurrogate(c[1])) {
            // Example: U+1F600 is stored as D83D DE00, so (0x3D << 10) + 0x200 + 0x10000 gives
            // 0x1F600, written as four bytes.
            const char32_t point = 0x10000 + ((u - 0xd800) << 10) + (c[1] - 0xdc00);
            ++c;
            *put++ = uchar(0xf0 | (point >> 18));
            *put++ = uchar(0x80 | ((point >> 12) & 0x3f));
            *put++ = uchar(0x80 | ((point >> 6) & 0x3f));
            *put++ = uchar(0x80 | (point & 0x3f));
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            *put++ = '?';
        } else {
            *put++ = uchar(0xe0 | (u >> 12));
            *put++ = uchar(0x80 | ((u >> 6) & 0x3f));
            *put++ = uchar(0x80 | (u & 0x3f));
        }
    }
    return reinterpret_cast<char *>(put);
}

void append(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size()); // the most a UTF-16 unit takes; a pair takes 4 for 2
    // The size becomes start plus the bytes actually written. For "я", 3 bytes are reserved but 2
    // are written, so one is cut off again.
    out.truncate(encode(out.data() + start, text) - out.constData());
}

} // namespace aos::utf8
