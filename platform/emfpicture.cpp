#include "platform/emfpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>

#include <cmath>
#include <cstdlib>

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

QByteArray toSvg(QByteArrayView bytes, QSize size)
{
    QByteArray input(bytes.data(), bytes.size()); // the converter takes a writable buffer
    generatorOptions options{};
    options.nameSpace = nullptr; // with a prefix QtSvg rejects the document
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char *output = nullptr;
    size_t outputLength = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &output, &outputLength, &options);
    QByteArray svg = ok && output ? QByteArray(output, qsizetype(outputLength)) : QByteArray();
    std::free(output); // allocated even on failure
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
    const QByteArray svg = toSvg(bytes, size);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace aos
