#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace aos {

// Plays an enhanced metafile (EMF) with QPainter onto a transparent image.
//
// The header's frame (in 0.01 mm) is what the image shows; with `size` empty the picture
// gets the frame's size at 96 dpi, otherwise the frame is stretched onto an image of `size`
// (a rich-text picture's goal size); a picture larger than metafile::kLargestSide either way
// is scaled down to fit, keeping its proportions.
//
// Returns a null image for bytes that are not a whole, readable EMF: a bad header, a record
// running past the end or past its own fields, no end record, drawing work beyond a budget.
// Records it does not draw are skipped. When `whyNot` is given, a refusal puts there the reason
// in Russian, for the instructor's tools (the windows say only that the file cannot be opened).
QImage renderEmf(QByteArrayView bytes, QSize size = {}, QString *whyNot = nullptr);

} // namespace aos
