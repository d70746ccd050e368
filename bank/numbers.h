#pragma once

#include <QStringView>

#include <optional>

namespace aos {

// The number conversion used for every number the system keeps as text (count lines, row
// numbers, keys in labels, typed counts): leading blanks skipped, an optional "+" or "-",
// then decimal digits ("$" introduces hexadecimal digits instead) up to the first other
// character. A text without a leading number gives 0. Values beyond the 64-bit range
// saturate; nothing wraps.
qint64 toNumber(QStringView text);

// A whole token read as a number where the token must be nothing but a number: an optional
// sign, then decimal digits or "$" and hexadecimal digits, within the 32-bit range.
// std::nullopt otherwise.
std::optional<int> parseWholeNumber(QStringView token);

} // namespace aos
