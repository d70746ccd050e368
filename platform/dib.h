#pragma once

#include <QByteArrayView>
#include <QImage>

namespace aos {

// A device-independent bitmap (a BITMAPINFOHEADER or BITMAPCOREHEADER, its colour table and
// its pixels, as metafile records and RTF \dibitmap pictures carry it) as an image; a null
// image when the bytes do not hold a whole bitmap.
QImage imageFromDib(QByteArrayView dib);

} // namespace aos
