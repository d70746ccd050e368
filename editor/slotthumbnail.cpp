#include "editor/slotthumbnail.h"

#include "platform/formuladrawing.h"
#include "platform/picture.h"

#include <QImage>

#include <algorithm>

namespace aos::editor {
namespace {

// The part of `image` (on white) that holds anything drawn, with a little white around it.
// A formula's paragraph is centred on the whole width it is laid out in: uncropped, scaling
// it into the box shrinks the formula to a line of dots.
QImage croppedToDrawing(const QImage &image)
{
    const QRgb white = qRgb(255, 255, 255);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == white)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return image;
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-3, -3, 3, 3) & image.rect());
}

} // namespace

QPixmap slotThumbnail(const QString &path, SlotContent content, QSize size)
{
    // The formula as its window lays it out, lines broken where the window breaks them.
    const QImage image = content == SlotContent::PictureFile ? loadPicture(path) : croppedToDrawing(drawFormula(path));
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > size.width() || pixmap.height() > size.height())
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

} // namespace aos::editor
