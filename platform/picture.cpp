#include "platform/picture.h"

#include "platform/apperror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace aos {

QImage loadPicture(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    const QString lower = extension.toLower();
    if (lower != u"bmp" && lower != u"ico" && lower != u"wmf" && lower != u"emf")
        throw AppError::unknownPictureExtension(extension);
    QImageReader reader(fileName);
    QImage image = reader.read();
    if (image.isNull())
        throw AppError::cannotOpenFile(fileName);
    return image;
}

void showPicture(QLabel *box, const QImage &picture)
{
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setScaledContents(false);
    box->setPixmap(QPixmap::fromImage(picture));
}

} // namespace aos
