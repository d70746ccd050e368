#include "platform/picture.h"

#include "platform/apperror.h"
#include "platform/emfpicture.h"
#include "platform/wmfpicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace aos {

namespace {

// Qt reads a truncated BMP as a partly blank picture without complaint, so a file shorter
// than its header says is refused here.
bool bmpIsWhole(const QByteArray &bytes)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    const quint32 pixelOffset = qFromLittleEndian<quint32>(bytes.constData() + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes.constData() + 14);
    if (pixelOffset > quint32(bytes.size()) || headerSize < 12 || 14 + quint64(headerSize) > quint64(bytes.size()))
        return false;
    if (headerSize == 12)
        return true;
    const qint32 width = qFromLittleEndian<qint32>(bytes.constData() + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes.constData() + 22);
    const quint16 bits = qFromLittleEndian<quint16>(bytes.constData() + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes.constData() + 30);
    if (compression != 0 && compression != 3)
        return true; // compressed pixels have no fixed size; Qt checks the RLE stream
    const quint64 rowBytes = ((quint64(std::abs(qint64(width))) * bits + 31) / 32) * 4;
    return pixelOffset + rowBytes * quint64(std::abs(qint64(height))) <= quint64(bytes.size());
}

QImage readBitmap(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // The extension names the format. Guessing it from the bytes would load every image format
    // plugin to ask it, and hand the bytes to readers of formats pictures never come in.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage loadPicture(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    const QString kind = extension.toLower();
    if (kind != u"bmp" && kind != u"ico" && kind != u"wmf" && kind != u"emf")
        throw AppError::unknownPictureExtension(extension);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError::cannotOpenFile(fileName);
    const QByteArray bytes = file.readAll();

    QImage picture;
    if (kind == u"bmp")
        picture = bmpIsWhole(bytes) ? readBitmap(bytes, "bmp") : QImage();
    else if (kind == u"ico")
        picture = readBitmap(bytes, "ico");
    else if (kind == u"wmf")
        picture = renderWmf(bytes);
    else
        picture = renderEmf(bytes);
    if (picture.isNull())
        throw AppError::cannotOpenFile(fileName);
    return picture;
}

} // namespace aos
