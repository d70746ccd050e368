#include "platform/emfpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace aos {

namespace {

constexpr qsizetype headerSize = 88;
constexpr int largestSide = 4096;

qint32 readS32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

quint32 readU32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

// The EMF header record starts the file; its " EMF" signature, its sizes and the record
// chain tell a whole file from a damaged one before libemf2svg sees it, which trusts them
// (it reads past short input, and past the header for a description that runs beyond it).
bool looksWhole(QByteArrayView bytes)
{
    if (bytes.size() < headerSize || readS32(bytes, 0) != 1 || bytes.sliced(40, 4) != " EMF")
        return false;
    const quint64 headerBytes = readU32(bytes, 4);
    const quint64 fileBytes = readU32(bytes, 48);
    if (headerBytes < headerSize || headerBytes > fileBytes || fileBytes > quint64(bytes.size()))
        return false;
    const quint64 descriptionChars = readU32(bytes, 60);
    const quint64 descriptionOffset = readU32(bytes, 64);
    if (descriptionChars > 0
        && (descriptionOffset < headerSize || descriptionOffset + 2 * descriptionChars > headerBytes))
        return false;
    // Each record's size is a whole number of words that stays within the file.
    for (quint64 at = headerBytes; at < fileBytes;) {
        if (at + 8 > fileBytes)
            return false;
        const quint64 recordBytes = readU32(bytes, qsizetype(at + 4));
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > fileBytes - at)
            return false;
        at += recordBytes;
    }
    return true;
}

QSize naturalSize(QByteArrayView bytes)
{
    // rclFrame: left, top, right, bottom in 0.01 mm.
    const double width = double(readS32(bytes, 32)) - readS32(bytes, 24);
    const double height = double(readS32(bytes, 36)) - readS32(bytes, 28);
    return QSize(int(std::lround(std::abs(width) * 96.0 / 2540.0)), int(std::lround(std::abs(height) * 96.0 / 2540.0)));
}

// The SVG text libemf2svg writes, owned by the C allocator it came from.
using SvgText = std::unique_ptr<char, decltype(&std::free)>;

SvgText toSvg(QByteArrayView bytes, QSize size, size_t *length)
{
    // The converter takes a writable buffer. Zeros after the file end what it reads up to a
    // terminator (a header description of no length, say) without running past the buffer.
    QByteArray input(bytes.data(), bytes.size());
    input.append(QByteArray(16, '\0'));
    generatorOptions options{};
    options.nameSpace = nullptr; // with a prefix QtSvg rejects the document
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char *output = nullptr;
    *length = 0;
    const int ok = emf2svg(input.data(), size_t(bytes.size()), &output, length, &options);
    SvgText svg(output, &std::free); // allocated even on failure
    if (!ok || !output || *length == 0)
        return SvgText(nullptr, &std::free);
    return svg;
}

} // namespace

QImage renderEmf(QByteArrayView bytes, QSize size)
{
    if (!looksWhole(bytes))
        return {};
    if (size.isEmpty())
        size = naturalSize(bytes);
    size = size.expandedTo(QSize(1, 1));
    if (size.width() > largestSide || size.height() > largestSide)
        return {};
    size_t length = 0;
    const SvgText svg = toSvg(bytes, size, &length);
    if (!svg)
        return {};
    // Read in place, not copied: the text outlives the renderer.
    QSvgRenderer renderer(QByteArray::fromRawData(svg.get(), qsizetype(length)));
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace aos
