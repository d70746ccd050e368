#pragma once

#include <QImage>
#include <QString>

class QLabel;

namespace aos {

// Loads a picture file for an image box; the format is chosen by the file's extension,
// case-insensitively: bmp and ico as bitmaps, wmf and emf as metafiles. A metafile is
// rendered at 96 dpi at the natural size its header gives, onto a transparent background.
// Throws AppError::cannotOpenFile(fileName) when the file is missing, unreadable, truncated
// or corrupt, and AppError::unknownPictureExtension(extension) for any other extension.
QImage loadPicture(const QString &fileName);

// Shows `picture` in an image box the way the system's picture boxes draw: unscaled, from
// the box's top-left corner, clipped to the box. A null picture empties the box.
void showPicture(QLabel *box, const QImage &picture);

} // namespace aos
