#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace aos {

// Plays a Windows metafile (WMF) with QPainter onto a transparent image.
//
// With `size` empty the picture gets its natural size at 96 dpi: from the placeable header's
// bounding box and units per inch; without that header, from the window extent the records
// set (read as pixels, or as 0.01 mm when it is larger than any screen, as in clipboard and
// rich-text metafiles) or, lacking one, from the box of what the records draw, text
// included. With `size` given, the metafile's window is stretched onto an image of that size
// (a rich-text picture's goal size). A picture larger than metafile::kLargestSide either way
// is scaled down to fit, keeping its proportions.
//
// A placeable header's bounding box is the picture: the window the records set does not move
// or scale it, as other viewers show such files.
//
// Returns a null image for bytes that are not a whole, readable metafile: a bad header, a
// record running past the end or past its own fields, no end record, drawing work beyond a
// budget, nothing to size the picture by. When `whyNot` is given, a refusal puts there the
// reason in Russian, for the instructor's tools.
QImage renderWmf(QByteArrayView bytes, QSize size = {}, QString *whyNot = nullptr);

} // namespace aos
