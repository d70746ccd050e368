#pragma once

#include <QByteArrayView>
#include <QString>

// Text bytes in the 8-bit code pages of Windows fonts and rich-text files.
namespace aos::charsets {

// The Windows code page of a font character set (a font's charset byte or RTF \fcharset):
// 0 → 1252, 204 → 1251, 238 → 1250, ...; 0 for the Symbol character set (2) and for sets
// that do not name one code page.
int codePageOfCharset(int charset);

// Decodes `bytes` in a Windows code page; code page 1251 goes through cp1251, others
// through the toolkit's converters; an unknown code page decodes as 1252.
QString decode(int codePage, QByteArrayView bytes);

// Decodes text bytes of a font with the given character set; Symbol-font bytes become the
// Unicode characters the Symbol font draws for them.
QString decodeForCharset(int charset, QByteArrayView bytes);

constexpr int kSymbolCharset = 2;

} // namespace aos::charsets
