#pragma once

#include "bank/dialogtype.h"

#include <QPixmap>
#include <QString>

namespace aos::editor {

// What a picture or formula slot shows beside its file name: the picture, or the formula
// rendered and cropped to what it draws, scaled down only where it does not fit `size`.
// Throws PictureRefused, which says why, when the file cannot be loaded.
QPixmap slotThumbnail(const QString &path, SlotContent content, QSize size);

} // namespace aos::editor
