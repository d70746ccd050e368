#pragma once

#include <QImage>
#include <QString>

namespace aos {

// Loads a picture file for an image box; the format is chosen by the file's extension,
// case-insensitively: bmp and ico as bitmaps, wmf and emf as metafiles. A metafile is
// rendered at 96 dpi at the natural size its header gives, onto a transparent background.
// Throws AppError::cannotOpenFile(fileName) when the file is missing, unreadable, truncated
// or corrupt, and AppError::unknownPictureExtension(extension) for any other extension.
QImage loadPicture(const QString &fileName);

} // namespace aos
