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

// The EMF header record starts the file; its " EMF" signature and its byte count tell a
// whole file from a damaged one before libemf2svg sees it (it reads a few bytes past very
// short input).
bool looksWhole(QByteArrayView bytes)
{
    return bytes.size() >= headerSize && readS32(bytes, 0) == 1 && bytes.sliced(40, 4) == " EMF"
        && qFromLittleEndian<quint32>(bytes.data() + 48) <= quint64(bytes.size());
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
    QByteArray input(bytes.data(), bytes.size()); // the converter takes a writable buffer
    generatorOptions options{};
    options.nameSpace = nullptr; // with a prefix QtSvg rejects the document
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char *output = nullptr;
    *length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &output, length, &options);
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
