#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace aos {

// A device-independent bitmap (an info header of any version, its colour table and its pixels,
// as metafile records and RTF \dibitmap pictures carry it) as an image; a null image when the
// bytes do not hold a bitmap. Pixels missing at the end are left blank, as Windows draws such
// records. When `whyNot` is given, a refusal puts there the reason in Russian.
QImage imageFromDib(QByteArrayView dib, QString *whyNot = nullptr);

// A BMP file as an image: the variants image libraries and editors write (Windows info headers
// of 40, 52, 56, 108 and 124 bytes, OS/2 headers of 12 and 16 to 64 bytes, 1, 2, 4, 8, 16, 24
// and 32 bits a pixel, RLE, bit fields, colour tables longer than the depth needs). A null image
// for a file cut short, a damaged one, one too large to hold in memory, and the variants nobody
// writes any more (RLE24 and Huffman of OS/2, JPEG or PNG inside, CMYK, 64 bits a pixel); the
// reason, in Russian, in `whyNot` when given.
QImage imageFromBmpFile(QByteArrayView file, QString *whyNot = nullptr);

} // namespace aos
