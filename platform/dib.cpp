#include "platform/dib.h"

#include <QtEndian>

namespace aos {

namespace {

constexpr qsizetype kFileHeaderSize = 14;

quint32 readU32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

quint16 readU16(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.data() + offset);
}

// Bytes of the colour table (and bit-field masks) that follow the info header.
qsizetype colourTableSize(QByteArrayView dib, quint32 headerSize)
{
    if (headerSize == 12) { // BITMAPCOREHEADER: three-byte entries
        const int bits = readU16(dib, 10);
        return bits <= 8 ? qsizetype(3) << bits : 0;
    }
    const int bits = readU16(dib, 14);
    const quint32 compression = readU32(dib, 16);
    const quint32 used = readU32(dib, 32);
    qsizetype entries = used ? qsizetype(used) : bits <= 8 ? qsizetype(1) << bits : 0;
    if (entries > 256)
        entries = 256;
    qsizetype size = entries * 4;
    if (headerSize == 40 && (compression == 3 || compression == 6)) // BI_BITFIELDS masks
        size += compression == 3 ? 12 : 16;
    return size;
}

} // namespace

QImage imageFromDib(QByteArrayView dib)
{
    if (dib.size() < 16)
        return {};
    const quint32 headerSize = readU32(dib, 0);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 124 || dib.size() < 40))
        return {};
    const qsizetype pixelOffset = kFileHeaderSize + headerSize + colourTableSize(dib, headerSize);
    if (pixelOffset - kFileHeaderSize > dib.size())
        return {};

    // A BMP file is the bitmap behind a 14-byte file header that locates its pixels.
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(kFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(pixelOffset), file.data() + 10);
    file.append(dib.data(), dib.size());
    return QImage::fromData(file, "BMP");
}

} // namespace aos
