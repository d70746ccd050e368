#pragma once

#include <QChar>

namespace aos::symbolfont {

// The Unicode character that the Symbol font draws for `code` (a byte 0x20..0xFF, or its
// private-use form U+F020..U+F0FF). Fonts on this system draw real Greek letters and signs,
// not the private-use code points, so Symbol-font text is converted before it is shown.
// Codes outside those ranges come back unchanged.
char32_t toUnicode(char32_t code);

} // namespace aos::symbolfont
