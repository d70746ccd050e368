/*
 * Loads a BMP, ICO, WMF or EMF picture, choosing the decoder or player by the file's extension,
 * and turns every failure into a PictureRefused whose reason is shown to the user. When a decoder
 * refuses the bytes, their signature is checked so that a file of another kind with a wrong
 * extension is named for what it is. drawsNothing tells whether an image is null or one colour
 * throughout.
 */
#include "platform/picture.h"

#include "platform/dib.h"
#include "platform/emfpicture.h"
#include "platform/iconfile.h"
#include "platform/wmfpicture.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace aos {

namespace {

// What the bytes are by their signature, when they are a picture or document of a kind people
// rename by mistake; otherwise empty.
QString kindByContent(QByteArrayView bytes)
{
    if (bytes.startsWith("BM"))
        return QStringLiteral("BMP");
    if (bytes.startsWith(QByteArrayView("\0\0\1\0", 4)))
        return QStringLiteral("ICO");
    // A WMF without the placeable header starts with its type word (1 or 2) and its header size,
    // 9, both little-endian.
    const bool wmfHeader = bytes.size() >= 4 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9
                           && bytes[3] == 0;
    if (bytes.startsWith("\xD7\xCD\xC6\x9A") || wmfHeader)
        return QStringLiteral("WMF");
    // An EMF starts with its header record, of type 1, whose signature " EMF" sits at byte 40.
    if (bytes.size() >= 44 && qFromLittleEndian<quint32>(bytes.data()) == 1 && bytes.sliced(40, 4) == " EMF")
        return QStringLiteral("EMF");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("PNG");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("JPEG");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("GIF");
    if (bytes.startsWith(QByteArrayView("II*\0", 4)) || bytes.startsWith(QByteArrayView("MM\0*", 4)))
        return QStringLiteral("TIFF");
    if (bytes.startsWith("RIFF") && bytes.size() >= 12 && bytes.sliced(8, 4) == "WEBP")
        return QStringLiteral("WebP");
    if (bytes.startsWith("%PDF"))
        return QStringLiteral("PDF");
    if (bytes.startsWith("{\\rtf"))
        return QStringLiteral("RTF");
    if (bytes.startsWith("<svg") || bytes.startsWith("<?xml"))
        return QStringLiteral("SVG или XML");
    return {};
}

} // namespace

// The AppError text is the general cannot-open message; the specific reason is kept apart in
// m_reason.
PictureRefused::PictureRefused(const QString &fileName, QString reason)
    : AppError(cannotOpenFile(fileName))
    , m_reason(std::move(reason))
{
}

PictureRefused PictureRefused::unopened(const QString &fileName)
{
    // Tells a missing file from one that exists but could not be opened for reading.
    return PictureRefused(fileName, QFileInfo::exists(fileName) ? QStringLiteral("файл не читается")
                                                                : QStringLiteral("файл не найден"));
}

// Lets a decoder store its reason, when asked for one, and return its null image in a single
// statement.
QImage refusedPicture(QString *whyNot, const QString &reason)
{
    if (whyNot)
        *whyNot = reason;
    return QImage();
}

QImage loadPicture(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    // Lowered so that "PIC.BMP" is accepted like "pic.bmp"; the error for an unknown extension
    // keeps it as written.
    const QString kind = extension.toLower();
    if (kind != u"bmp" && kind != u"ico" && kind != u"wmf" && kind != u"emf")
        throw AppError::unknownPictureExtension(extension);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureRefused::unopened(fileName);
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        throw PictureRefused(fileName, QStringLiteral("файл пуст"));

    QString whyNot;
    QImage picture;
    if (kind == u"bmp")
        picture = imageFromBmpFile(bytes, &whyNot);
    else if (kind == u"ico")
        picture = imageFromIconFile(bytes, &whyNot);
    else if (kind == u"wmf")
        picture = renderWmf(bytes, {}, &whyNot);
    else
        picture = renderEmf(bytes, {}, &whyNot);
    if (!picture.isNull())
        return picture;

    const QString named = kind.toUpper();
    // For example, a PNG named "x.bmp" gives "это не картинка BMP, а PNG"; otherwise the decoder's
    // own reason or a general one is given.
    const QString actual = kindByContent(bytes);
    if (!actual.isEmpty() && actual != named)
        throw PictureRefused(fileName,
                             QStringLiteral("это не картинка %1, а %2 (по содержимому файла)").arg(named, actual));
    throw PictureRefused(fileName, whyNot.isEmpty() ? QStringLiteral("картинка %1 не читается").arg(named) : whyNot);
}

bool drawsNothing(const QImage &image)
{
    if (image.isNull())
        return true;
    // Premultiplied, every transparent pixel is 0 whatever colour it was given.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // True when every pixel equals the top-left one, so a wholly transparent image and a plain
    // one-colour image both count as drawing nothing.
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

} // namespace aos
