/*
 * Turns a picture read from rich text into an image at its display size. displaySize takes the
 * size from the goal size in twips, scaled by percent, or for metafiles from the 0.01 mm extent.
 * drawnSizeOfRtfPicture gives that size without decoding anything, while imageOfRtfPicture decodes
 * by kind, renders metafiles straight at that size and resamples bitmaps to it; sides over 4096
 * pixels are refused.
 */
#include "platform/rtfpicture.h"

#include "platform/dib.h"
#include "platform/emfpicture.h"
#include "platform/wmfpicture.h"

#include <cmath>

namespace aos {

namespace {

constexpr int kLargestSide = 4096;

// Hex digits two by two; an odd trailing digit is dropped.
QByteArray bytesOf(const RtfPicture &picture)
{
    if (!picture.binary.isEmpty())
        return picture.binary;
    const QByteArray &hex = picture.hexDigits;
    return QByteArray::fromHex(hex.left(hex.size() & ~qsizetype(1)));
}

int scaled(int twips, int percent)
{
    // Twips become pixels at 96 dpi by dividing by 15, and a scale of zero or less counts as 100%:
    // 1500 twips at 50% gives 50 pixels.
    return int(std::lround(twips / 15.0 * (percent > 0 ? percent : 100) / 100.0));
}

// The display size in pixels at 96 dpi, or an empty size when the picture does not say.
QSize displaySize(const RtfPicture &picture)
{
    if (picture.goalWidth > 0 && picture.goalHeight > 0)
        return QSize(scaled(picture.goalWidth, picture.scaleX), scaled(picture.goalHeight, picture.scaleY));
    const bool metafile = picture.kind == RtfPicture::Kind::Wmf || picture.kind == RtfPicture::Kind::Emf;
    if (metafile && picture.width > 0 && picture.height > 0)
        return QSize(int(std::lround(picture.width * 96.0 / 2540.0)), int(std::lround(picture.height * 96.0 / 2540.0)));
    return {};
}

} // namespace

QSize drawnSizeOfRtfPicture(const RtfPicture &picture)
{
    const QSize size = displaySize(picture);
    if (picture.kind == RtfPicture::Kind::Unknown || size.width() > kLargestSide || size.height() > kLargestSide)
        return {};
    return size;
}

QImage imageOfRtfPicture(const RtfPicture &picture)
{
    QSize size = displaySize(picture);
    if (size.width() > kLargestSide || size.height() > kLargestSide)
        return {};
    const QByteArray bytes = bytesOf(picture);
    QImage image;
    switch (picture.kind) {
    case RtfPicture::Kind::Png:
        image = QImage::fromData(bytes, "PNG");
        break;
    case RtfPicture::Kind::Jpeg:
        image = QImage::fromData(bytes, "JPEG");
        break;
    case RtfPicture::Kind::Dib:
        image = imageFromDib(bytes);
        break;
    case RtfPicture::Kind::Wmf:
        return renderWmf(bytes, size);
    case RtfPicture::Kind::Emf:
        return renderEmf(bytes, size);
    case RtfPicture::Kind::Unknown:
        return {};
    }
    // A bitmap that states no size, or already has it, is returned as decoded; a scaled size of
    // zero is raised to one pixel.
    if (image.isNull() || size.isEmpty() || size == image.size())
        return image;
    return image.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace aos
