#include "editor/slotthumbnail.h"

#include "platform/picture.h"
#include "platform/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace aos::editor {

QPixmap slotThumbnail(const QString &path, SlotContent content, QSize size)
{
    QImage image;
    if (content == SlotContent::PictureFile) {
        image = loadPicture(path);
    } else {
        QTextDocument document;
        loadRtfFile(path, &document);
        document.setTextWidth(document.idealWidth());
        image = QImage(document.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.drawContents(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > size.width() || pixmap.height() > size.height())
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

} // namespace aos::editor
