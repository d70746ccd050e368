#include "platform/dib.h"

#include "platform/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <array>
#include <cstdlib>
#include <limits>

namespace aos {

namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr qsizetype kV4HeaderSize = 108;
// Qt's reader refuses more pixels than this, whatever memory is left.
constexpr quint64 kMostPixels = quint64(16384) * 16384;

enum Compression : quint32 {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6,
    Cmyk = 11,
    CmykRle8 = 12,
    CmykRle4 = 13,
};

quint32 readU32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

quint16 readU16(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

// Every version of the info header, read into the fields of the 40-byte one.
struct InfoHeader
{
    quint32 size = 0;
    qint64 width = 0;
    qint64 height = 0; // negative: rows from the top down
    quint16 planes = 0;
    quint16 bits = 0;
    quint32 compression = Rgb;
    quint32 coloursUsed = 0;
    std::array<quint32, 4> masks{}; // red, green, blue, alpha: of bit-field pixels
    bool core = false;              // the 12-byte header of Windows 2 and OS/2 1.x: 3-byte colours
    bool os2 = false;               // OS/2 2.x: compression 3 is Huffman 1D and 4 is RLE24
    qsizetype masksAfterHeader = 0; // bytes of masks between a 40-byte header and the colours

    bool paletted() const { return bits <= 8; }
    bool hasBitFields() const { return compression == BitFields || compression == AlphaBitFields; }
    quint64 colourEntries() const
    {
        if (coloursUsed != 0)
            return coloursUsed;
        return paletted() ? quint64(1) << bits : 0;
    }
    qsizetype colourEntrySize() const { return core ? 3 : 4; }
    // Bytes from the header's start to the colours' end, as packed in a DIB.
    quint64 headerAndColours() const { return size + masksAfterHeader + colourEntries() * colourEntrySize(); }
    quint64 rowBytes() const { return (quint64(width) * bits + 31) / 32 * 4; }
};

QString damaged(const QString &what)
{
    return QStringLiteral("файл повреждён: %1").arg(what);
}

QString unsupported(const QString &variant)
{
    return QStringLiteral("этот вариант BMP не поддерживается: %1").arg(variant);
}

// Reads the info header at the start of `dib`. Returns the reason when it is not one the
// application can show.
QString readInfoHeader(QByteArrayView dib, InfoHeader &header)
{
    if (dib.size() < 4)
        return damaged(QStringLiteral("нет заголовка картинки"));
    header.size = readU32(dib, 0);
    const quint32 size = header.size;
    const bool windows = size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
    header.core = size == 12;
    header.os2 = !windows && size >= 16 && size <= 64;
    if (!windows && !header.core && !header.os2)
        return damaged(QStringLiteral("заголовок картинки длиной %1 байт не бывает ни в одной версии BMP").arg(size));
    if (quint64(dib.size()) < size)
        return damaged(
            QStringLiteral("заголовок картинки обрывается: нужно %1 байт, а есть %2").arg(size).arg(dib.size()));

    if (header.core) {
        header.width = readU16(dib, 4);
        header.height = qint16(readU16(dib, 6));
        header.planes = readU16(dib, 8);
        header.bits = readU16(dib, 10);
        return {};
    }
    // OS/2 2.x headers may stop after any field; what they leave out is zero.
    QByteArray whole = dib.first(size).toByteArray();
    whole.resize(qMax<qsizetype>(size, 56), '\0');
    header.width = qint32(readU32(whole, 4));
    header.height = qint32(readU32(whole, 8));
    header.planes = readU16(whole, 12);
    header.bits = readU16(whole, 14);
    header.compression = readU32(whole, 16);
    header.coloursUsed = readU32(whole, 32);
    if (header.hasBitFields()) {
        if (size == 40) {
            header.masksAfterHeader = header.compression == AlphaBitFields ? 16 : 12;
            if (dib.size() < 40 + header.masksAfterHeader)
                return damaged(QStringLiteral("нет масок цветов после заголовка"));
            for (int i = 0; i < header.masksAfterHeader / 4; ++i)
                header.masks[size_t(i)] = readU32(dib, 40 + 4 * i);
        } else if (!header.os2) {
            for (int i = 0; i < 4; ++i)
                header.masks[size_t(i)] = readU32(whole, 40 + 4 * i);
            if (size == 52)
                header.masks[3] = 0;
        }
    }
    return {};
}

// The reason a header describes a bitmap this reader does not show, or nothing.
QString refusalOf(const InfoHeader &header)
{
    const quint32 compression = header.compression;
    if (header.os2 && compression == 3)
        return unsupported(QStringLiteral("сжатие Huffman 1D (OS/2)"));
    if (header.os2 && compression == 4)
        return unsupported(QStringLiteral("сжатие RLE24 (OS/2)"));
    if (compression == Jpeg)
        return unsupported(QStringLiteral("картинка JPEG внутри BMP"));
    if (compression == Png)
        return unsupported(QStringLiteral("картинка PNG внутри BMP"));
    if (compression == Cmyk || compression == CmykRle8 || compression == CmykRle4)
        return unsupported(QStringLiteral("цвета CMYK"));
    if (header.bits == 64)
        return unsupported(QStringLiteral("64 бита на точку"));
    if (compression > AlphaBitFields || (header.os2 && compression > Rle4))
        return damaged(QStringLiteral("неизвестный способ сжатия %1").arg(compression));
    const quint16 bits = header.bits;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return damaged(QStringLiteral("%1 бит на точку").arg(bits));
    if ((compression == Rle8 && bits != 8) || (compression == Rle4 && bits != 4)
        || (header.hasBitFields() && bits != 16 && bits != 32))
        return damaged(QStringLiteral("сжатие %1 не подходит к %2 битам на точку").arg(compression).arg(bits));
    if (header.planes != 1)
        return damaged(QStringLiteral("число плоскостей %1, а бывает только 1").arg(header.planes));
    if (header.width <= 0 || header.height == 0 || header.height == std::numeric_limits<qint32>::min())
        return damaged(QStringLiteral("размер картинки %1 × %2 точек").arg(header.width).arg(header.height));
    const quint64 pixels = quint64(header.width) * quint64(std::abs(header.height));
    // Qt holds 16- to 32-bit pixels in 4 bytes and paletted ones in 1 (a bit for 1-bit ones).
    const quint64 bytes = bits > 8 ? pixels * 4 : bits == 1 ? pixels / 8 : pixels;
    const int limitMb = QImageReader::allocationLimit();
    if (pixels > kMostPixels || (limitMb > 0 && bytes > quint64(limitMb) * 1024 * 1024))
        return QStringLiteral("картинка слишком велика: %1 × %2 точек").arg(header.width).arg(std::abs(header.height));
    return {};
}

// Whether Qt's reader shows the bitmap as it stands; the rest are rewritten for it first.
bool readableAsItStands(const InfoHeader &header)
{
    return !header.os2 && header.size != 52 && header.size != 56 && header.bits != 2
           && header.compression != AlphaBitFields
           && !(header.paletted() && header.coloursUsed > (quint32(1) << header.bits));
}

void putU32(QByteArray &bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

void putU16(QByteArray &bytes, qsizetype offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

// Rows of 2-bit pixels as rows of 4-bit ones, which Qt reads: each pixel's index in a nibble.
QByteArray widenedTwoBitRows(QByteArrayView pixels, const InfoHeader &header)
{
    const quint64 rows = quint64(std::abs(header.height));
    const quint64 from = header.rowBytes();
    const quint64 to = (quint64(header.width) * 4 + 31) / 32 * 4;
    QByteArray widened(qsizetype(to * rows), '\0');
    for (quint64 row = 0; row < rows && (row + 1) * from <= quint64(pixels.size()); ++row) {
        const char *source = pixels.data() + row * from;
        char *target = widened.data() + row * to;
        for (quint64 i = 0; i < from && 2 * i + 1 < to; ++i) {
            const auto byte = quint8(source[i]);
            target[2 * i] = char(((byte >> 6) & 3) << 4 | ((byte >> 4) & 3));
            target[2 * i + 1] = char(((byte >> 2) & 3) << 4 | (byte & 3));
        }
    }
    return widened;
}

// The bitmap as a BMP of the plain kind Qt reads: a 40-byte header (a 108-byte one where bit
// fields carry their masks), at most as many colours as the depth can index, 4-bit pixels for
// 2-bit ones. `colours` starts at the colour table, `pixels` at the first pixel.
QByteArray rewritten(const InfoHeader &header, QByteArrayView colours, QByteArrayView pixels)
{
    const bool masked = header.hasBitFields();
    const bool twoBit = header.bits == 2;
    const quint64 entries = header.paletted() ? qMin(header.colourEntries(), quint64(1) << header.bits) : quint64(0);
    const qsizetype headerSize = masked ? kV4HeaderSize : kInfoHeaderSize;
    QByteArray info(headerSize, '\0');
    putU32(info, 0, quint32(headerSize));
    putU32(info, 4, quint32(header.width));
    putU32(info, 8, quint32(qint32(header.height)));
    putU16(info, 12, 1);
    putU16(info, 14, twoBit ? 4 : header.bits);
    putU32(info, 16, masked ? quint32(BitFields) : header.compression);
    putU32(info, 32, quint32(entries));
    if (masked) {
        for (int i = 0; i < 4; ++i)
            putU32(info, 40 + 4 * i, header.masks[size_t(i)]);
    }
    QByteArray colourTable;
    for (quint64 i = 0; i < entries; ++i) {
        colourTable.append(colours.sliced(qsizetype(i) * header.colourEntrySize(), 3));
        colourTable.append('\0');
    }
    const QByteArray pixelBytes = twoBit ? widenedTwoBitRows(pixels, header) : pixels.toByteArray();

    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const qsizetype pixelOffset = kFileHeaderSize + info.size() + colourTable.size();
    putU32(file, 2, quint32(pixelOffset + pixelBytes.size()));
    putU32(file, 10, quint32(pixelOffset));
    return file + info + colourTable + pixelBytes;
}

QImage readWithQt(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The bitmap whose info header starts at `dib` and whose pixels start at `pixelOffset` of it.
// `whole` asks for every row of uncompressed pixels to be there.
// Byte numbers in reasons count from `base`, where the file has the header.
QImage imageOf(QByteArrayView dib, quint64 pixelOffset, bool whole, qsizetype base, QString *whyNot)
{
    InfoHeader header;
    QString reason = readInfoHeader(dib, header);
    if (reason.isEmpty())
        reason = refusalOf(header);
    if (!reason.isEmpty())
        return refusedPicture(whyNot, reason);

    const quint64 coloursAt = header.size + header.masksAfterHeader;
    const quint64 neededColours = header.paletted() ? qMin(header.colourEntries(), quint64(1) << header.bits)
                                                    : quint64(0);
    const quint64 coloursEnd = coloursAt + neededColours * header.colourEntrySize();
    if (coloursEnd > quint64(dib.size()))
        return refusedPicture(whyNot,
                              damaged(QStringLiteral("таблица цветов обрывается на байте %1").arg(dib.size() + base)));
    // Pixels said to start inside the colours follow them, as Qt's reader takes them.
    pixelOffset = qMax(pixelOffset, coloursEnd);
    if (pixelOffset > quint64(dib.size()))
        return refusedPicture(whyNot,
                              damaged(QStringLiteral("точки картинки начинаются с байта %1, а файл длиной %2 байт")
                                          .arg(pixelOffset + base)
                                          .arg(dib.size() + base)));
    const bool compressed = header.compression == Rle8 || header.compression == Rle4;
    if (whole && !compressed) {
        const quint64 end = pixelOffset + header.rowBytes() * quint64(std::abs(header.height));
        if (end > quint64(dib.size()))
            return refusedPicture(
                whyNot, QStringLiteral("файл обрывается: точки картинки кончаются на байте %1, а файл длиной %2 байт")
                            .arg(end + base)
                            .arg(dib.size() + base));
    }

    QByteArray file;
    if (readableAsItStands(header)) {
        file = QByteArray(kFileHeaderSize, '\0');
        file[0] = 'B';
        file[1] = 'M';
        putU32(file, 2, quint32(kFileHeaderSize + dib.size()));
        putU32(file, 10, quint32(kFileHeaderSize + pixelOffset));
        file.append(dib.data(), dib.size());
    } else {
        file = rewritten(header, dib.sliced(qsizetype(coloursAt)), dib.sliced(qsizetype(pixelOffset)));
    }
    const QImage image = readWithQt(file);
    if (image.isNull())
        return refusedPicture(whyNot, compressed ? damaged(QStringLiteral("сжатые (RLE) точки картинки испорчены"))
                                                 : damaged(QStringLiteral("точки картинки не читаются")));
    return image;
}

} // namespace

QImage imageFromDib(QByteArrayView dib, QString *whyNot)
{
    InfoHeader header;
    const QString reason = readInfoHeader(dib, header);
    if (!reason.isEmpty())
        return refusedPicture(whyNot, reason);
    // A packed bitmap's pixels follow its whole colour table, however long the table is.
    const quint64 pixelOffset = header.headerAndColours();
    return imageOf(dib, pixelOffset, false, 0, whyNot);
}

QImage imageFromBmpFile(QByteArrayView file, QString *whyNot)
{
    if (file.size() < kFileHeaderSize + 4 || !file.startsWith("BM")) {
        return refusedPicture(whyNot, file.startsWith("BM")
                                          ? damaged(QStringLiteral("файл короче заголовка BMP"))
                                          : QStringLiteral("это не картинка BMP: файл начинается не с «BM»"));
    }
    const quint32 pixelOffset = readU32(file, 10);
    const quint64 offsetInDib = pixelOffset >= kFileHeaderSize ? pixelOffset - kFileHeaderSize : quint64(0);
    return imageOf(file.sliced(kFileHeaderSize), offsetInDib, true, kFileHeaderSize, whyNot);
}

} // namespace aos
