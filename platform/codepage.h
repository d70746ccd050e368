#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Code page 1251, the single-byte Cyrillic code page of every text file the system reads
// and writes. All conversion between file bytes and QString happens here.
namespace aos::cp1251 {

// Every byte value maps to one character, so decoding never fails and never loses a byte.
QString decode(QByteArrayView bytes);

// A character the code page cannot hold is written as "?"; nothing is dropped or shortened.
QByteArray encode(QStringView text);

// The characters of `text` the code page cannot hold, each once, in the order they first
// appear (one outside the basic plane as its surrogate pair): what encode() would turn into "?".
QStringList unencodable(QStringView text);

} // namespace aos::cp1251
