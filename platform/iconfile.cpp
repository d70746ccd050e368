/*
 * Decodes the first picture of an ICO file, type 1 or 2 in its header, into a QImage, or refuses
 * it through refusedPicture with a reason in Russian. Only the first directory entry's offset is
 * read; its stated sizes and any other entries are ignored. PNG data at that offset goes straight
 * to Qt's PNG reader. A bitmap has its own header checked, is rewrapped by iconAgreeingWith into a
 * one-picture icon whose directory matches that header, and is then decoded by Qt's ICO reader.
 */
#include "platform/iconfile.h"

#include "platform/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace aos {

namespace {

// Reserved, type and count fields, two bytes each.
constexpr qsizetype kIconHeaderSize = 6;
// Width, height, colour count, reserved, planes, bit count, byte size and offset.
constexpr qsizetype kEntrySize = 16;
// The largest side an entry's one-byte field can record, stored there as 0.
constexpr qint64 kLargestIconSide = 256;

// Autodetection is off, so the bytes are decoded only as the named format and never as another
// one.
QImage readWith(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString damaged(const QString &what)
{
    return QStringLiteral("файл повреждён: %1").arg(what);
}

// A one-picture icon whose directory entry says what the bitmap's own header says.
QByteArray iconAgreeingWith(QByteArrayView dib, qint64 width, qint64 height, quint16 bits)
{
    // The reserved header field and the entry's reserved byte keep the zeros from this fill.
    QByteArray icon(kIconHeaderSize + kEntrySize, '\0');
    char *at = icon.data();
    qToLittleEndian<quint16>(1, at + 2); // an icon
    qToLittleEndian<quint16>(1, at + 4); // of one picture
    at += kIconHeaderSize;
    at[0] = char(width == kLargestIconSide ? 0 : width);
    at[1] = char(height == kLargestIconSide ? 0 : height);
    // Colour count is 2 to the power of bits below 8 bits, so 4 bits gives 16; 8 bits or more
    // write 0.
    at[2] = char(bits < 8 ? 1 << bits : 0);
    qToLittleEndian<quint16>(1, at + 4);
    qToLittleEndian<quint16>(bits, at + 6);
    qToLittleEndian<quint32>(quint32(dib.size()), at + 8);
    // The picture starts right after the header and the one entry, at byte 22. Its recorded size
    // is everything from the original offset to the end of the file.
    qToLittleEndian<quint32>(quint32(icon.size()), at + 12);
    icon.append(dib.data(), dib.size());
    return icon;
}

} // namespace

QImage imageFromIconFile(QByteArrayView file, QString *whyNot)
{
    // A file shorter than 6 bytes cannot hold this header; the reserved field must be 0.
    if (file.size() < kIconHeaderSize || qFromLittleEndian<quint16>(file.data()) != 0
        || (qFromLittleEndian<quint16>(file.data() + 2) != 1 && qFromLittleEndian<quint16>(file.data() + 2) != 2))
        return refusedPicture(whyNot, QStringLiteral("это не значок ICO: нет заголовка значка"));
    const quint16 count = qFromLittleEndian<quint16>(file.data() + 4);
    if (count == 0)
        return refusedPicture(whyNot, damaged(QStringLiteral("в значке нет ни одной картинки")));
    // Only the first entry has to fit, even when the count promises more.
    if (file.size() < kIconHeaderSize + kEntrySize)
        return refusedPicture(
            whyNot, damaged(QStringLiteral("каталог картинок значка обрывается на байте %1").arg(file.size())));

    // The first picture, as Windows shows an icon in a picture box.
    const quint32 offset = qFromLittleEndian<quint32>(file.data() + kIconHeaderSize + 12);
    // This keeps the picture at least one byte long and out of the header and entry.
    if (offset < kIconHeaderSize + kEntrySize || offset >= quint64(file.size()))
        return refusedPicture(whyNot,
                              damaged(QStringLiteral("картинка значка начинается с байта %1, а файл длиной %2 байт")
                                          .arg(offset)
                                          .arg(file.size())));
    // What follows the offset is the picture: its own header tells how much of it there is,
    // whatever length the directory gives.
    const QByteArrayView picture = file.sliced(offset);
    if (picture.startsWith("\x89PNG")) {
        const QImage image = readWith(picture.toByteArray(), "png");
        return image.isNull()
                   ? refusedPicture(whyNot, damaged(QStringLiteral("картинка PNG внутри значка не читается")))
                   : image;
    }
    // Sixteen bytes cover the header size, the width, the height and the bit count at byte 14.
    if (picture.size() < 16)
        return refusedPicture(whyNot, damaged(QStringLiteral("заголовок картинки значка обрывается")));
    const quint32 headerSize = qFromLittleEndian<quint32>(picture.data());
    if (headerSize < 40 || quint64(picture.size()) < headerSize)
        return refusedPicture(whyNot, damaged(QStringLiteral("у картинки значка нет заголовка точечного рисунка")));
    const qint64 width = qint32(qFromLittleEndian<quint32>(picture.data() + 4));
    // A stored 64 for a 32-high icon gives 32; a stored 1 halves to 0 and is refused below.
    const qint64 height = std::abs(qint64(qint32(qFromLittleEndian<quint32>(picture.data() + 8)))) / 2; // and its mask
    const quint16 bits = qFromLittleEndian<quint16>(picture.data() + 14);
    if (width <= 0 || height <= 0)
        return refusedPicture(whyNot,
                              damaged(QStringLiteral("размер картинки значка %1 × %2 точек").arg(width).arg(height)));
    // This rejects any side larger than 256 before rewrapping.
    if (width > kLargestIconSide || height > kLargestIconSide)
        return refusedPicture(whyNot,
                              QStringLiteral("картинка значка слишком велика: %1 × %2 точек, а значки бывают не больше "
                                             "256 × 256")
                                  .arg(width)
                                  .arg(height));
    // The PNG check above and this null result both map a failed decode to a refusal rather than a
    // null image left unexplained.
    const QImage image = readWith(iconAgreeingWith(picture, width, height, bits), "ico");
    return image.isNull() ? refusedPicture(whyNot, damaged(QStringLiteral("точки картинки значка не читаются")))
                          : image;
}

} // namespace aos
