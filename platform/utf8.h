#pragma once

#include <QByteArray>
#include <QStringView>

// Text in UTF-8 exactly as QString::toUtf8() writes it, a lone surrogate as '?', without a
// byte array of its own: for writers that put many short texts one after another, where an
// allocation a text costs more than its conversion.
namespace aos::utf8 {

// How many bytes `text` takes.
qsizetype encodedSize(QStringView text);
// Writes `text` at `out`, which has room for encodedSize(text) bytes (three a UTF-16 unit
// always suffice); returns where it ends.
char *encode(char *out, QStringView text);
void append(QByteArray &out, QStringView text);

} // namespace aos::utf8
