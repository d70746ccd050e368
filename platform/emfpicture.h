#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace aos {

// Renders an enhanced metafile (EMF) onto a transparent image, through libemf2svg and
// QtSvg. With `size` empty the picture gets its natural size: the header's frame (in 0.01 mm)
// at 96 dpi. Returns a null image for bytes that are not a whole, readable EMF.
QImage renderEmf(QByteArrayView bytes, QSize size = {});

} // namespace aos
