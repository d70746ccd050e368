#include "platform/metafiledrawing.h"

#include "platform/charsets.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace aos::metafile {

namespace {

constexpr double kAreaBudgetTimesImage = 64.0;
constexpr int kLargestFontPixels = 4096;
constexpr double kAreaPerClipRectangle = 64.0;

// GDI's style bits, the same in both metafile formats.
constexpr quint32 dash = 1, dot = 2, dashDot = 3, dashDotDot = 4, nullPen = 5;
constexpr quint32 squareCap = 0x0100, flatCap = 0x0200;
constexpr quint32 bevelJoin = 0x1000, miterJoin = 0x2000;
constexpr quint32 nullBrush = 1, hatched = 2;
constexpr quint32 centre = 6, right = 2, baseline = 0x18, bottom = 8;

// Where text starts, from its reference point, as its alignment bits say.
QPointF textOffset(double width, const QFontMetricsF &metrics, quint32 align)
{
    const quint32 horizontal = align & centre;
    const double x = horizontal == centre ? -width / 2 : horizontal == right ? -width : 0;
    const quint32 vertical = align & baseline;
    const double y = vertical == baseline ? 0 : vertical == bottom ? -metrics.descent() : metrics.ascent();
    return QPointF(x, y);
}

// The composition that does a raster operation's work, by its code: the truth table over the
// pattern (0xF0) and the destination (0xAA) of the operations that take no source.
std::optional<QPainter::CompositionMode> compositionFor(quint32 code)
{
    switch (code) {
    case 0x05:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0x0A:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 0x0F:
        return QPainter::RasterOp_NotSource;
    case 0x50:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x55:
        return QPainter::RasterOp_NotDestination;
    case 0x5A:
        return QPainter::RasterOp_SourceXorDestination;
    case 0x5F:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 0xA0:
        return QPainter::RasterOp_SourceAndDestination;
    case 0xA5:
        return QPainter::RasterOp_NotSourceXorDestination;
    case 0xAF:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 0xF5:
        return QPainter::RasterOp_SourceOrNotDestination;
    case 0xFA:
        return QPainter::RasterOp_SourceOrDestination;
    case 0x00: // BLACKNESS
    case 0xF0: // PATCOPY
    case 0xFF: // WHITENESS
        return QPainter::CompositionMode_SourceOver;
    default:
        return std::nullopt; // "D", or an operation that needs a source
    }
}

} // namespace

QSize fittedSize(QSizeF size)
{
    double width = std::abs(size.width());
    double height = std::abs(size.height());
    const double largest = std::max(width, height);
    if (largest > kLargestSide) {
        width *= kLargestSide / largest;
        height *= kLargestSide / largest;
    }
    return QSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
}

QPen penOf(quint32 style, double width, const QColor &color)
{
    QPen pen(color, std::max(0.0, width));
    switch (style & 0x000F) {
    case dash:
        pen.setStyle(Qt::DashLine);
        break;
    case dot:
        pen.setStyle(Qt::DotLine);
        break;
    case dashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case dashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case nullPen:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        break;
    }
    const quint32 cap = style & 0x0F00;
    pen.setCapStyle(cap == squareCap ? Qt::SquareCap : cap == flatCap ? Qt::FlatCap : Qt::RoundCap);
    const quint32 join = style & 0xF000;
    pen.setJoinStyle(join == bevelJoin ? Qt::BevelJoin : join == miterJoin ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

QBrush brushOf(quint32 style, const QColor &color, quint32 hatch)
{
    if (style == nullBrush)
        return Qt::NoBrush;
    QBrush brush(color);
    if (style == hatched) {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        brush.setStyle(hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
    }
    return brush;
}

void select(const Object &object, QPen &pen, QBrush &brush, Font &font)
{
    if (const auto *selected = std::get_if<QPen>(&object))
        pen = *selected;
    else if (const auto *selected = std::get_if<QBrush>(&object))
        brush = *selected;
    else if (const auto *selected = std::get_if<Font>(&object))
        font = *selected;
}

double verticalScale(const QTransform &transform)
{
    return std::hypot(transform.m21(), transform.m22());
}

QFont qfontOf(const Font &font, double pixelsPerUnit)
{
    // Symbol-font text is drawn as real Unicode characters, which the Symbol font on this
    // system does not draw: such text takes a regular family.
    const bool regular = font.family.isEmpty() || font.charset == charsets::kSymbolCharset;
    QFont qfont(regular ? QStringLiteral("Serif") : font.family);
    double pixelHeight = std::abs(font.height) * pixelsPerUnit;
    if (font.height > 0)
        pixelHeight *= 0.85; // a cell height includes the internal leading
    if (font.height == 0)
        pixelHeight = 16;
    // A shrunk window can scale a font beyond anything drawable, or any int.
    qfont.setPixelSize(int(std::clamp(std::round(pixelHeight), 1.0, double(kLargestFontPixels))));
    qfont.setWeight(QFont::Weight(qBound(100, font.weight ? font.weight : 400, 900)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    return qfont;
}

// Arcs run from the direction of `start` to the direction of `end`.
QPainterPath arcPath(ArcKind kind, const QRectF &box, QPointF start, QPointF end, bool clockwise)
{
    QPainterPath path;
    if (box.isEmpty())
        return path;
    const QPointF middle = box.center();
    const auto angleOf = [&](QPointF p) {
        return std::atan2(-(p.y() - middle.y()) / box.height(), (p.x() - middle.x()) / box.width()) * 180.0 / M_PI;
    };
    const double from = angleOf(start);
    double span = angleOf(end) - from;
    if (clockwise) {
        if (span >= 0)
            span -= 360;
    } else if (span <= 0) {
        span += 360;
    }
    if (kind == ArcKind::Pie) {
        path.moveTo(middle);
        path.arcTo(box, from, span);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, from);
        path.arcTo(box, from, span);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

DrawingBudget::DrawingBudget(QSize image)
    : m_image(QPointF(0, 0), image)
    , m_areaLeft(kAreaBudgetTimesImage * std::max<double>(double(image.width()) * image.height(), 1 << 20))
{
}

void DrawingBudget::charge(const QRectF &pixels)
{
    const QRectF painted = pixels.normalized().intersected(m_image);
    m_areaLeft -= painted.width() * painted.height();
}

void DrawingBudget::chargeClip(const QRegion &region)
{
    m_areaLeft -= kAreaPerClipRectangle * region.rectCount();
}

// The operation's code is its truth table: bit (4·pattern + 2·source + destination) is the
// result; it takes a source where flipping the source bit changes the result.
bool usesSource(quint32 rop)
{
    const quint32 code = (rop >> 16) & 0xFF;
    return ((code >> 2) ^ code) & 0x33;
}

void blitWithoutSource(QPainter &painter, const QRectF &area, const QBrush &brush, quint32 rop, DrawingBudget &budget)
{
    const quint32 code = (rop >> 16) & 0xFF;
    const std::optional<QPainter::CompositionMode> mode = compositionFor(code);
    if (!mode)
        return;
    // The operations that ignore the pattern still need something to paint with.
    const QBrush fill = code == 0x00 || code == 0x55 ? QBrush(Qt::black) : code == 0xFF ? QBrush(Qt::white) : brush;
    if (fill.style() == Qt::NoBrush)
        return;
    budget.charge(painter.worldTransform().mapRect(area.normalized()));
    painter.save();
    painter.setCompositionMode(*mode);
    painter.fillRect(area.normalized(), fill);
    painter.restore();
}

void applyClip(QPainter &painter, const std::optional<QRegion> &clip, const QTransform &transform)
{
    painter.resetTransform();
    if (clip)
        painter.setClipRegion(*clip);
    else
        painter.setClipping(false);
    painter.setWorldTransform(transform);
}

qsizetype restoredIndex(qsizetype depth, qint32 level)
{
    const qsizetype index = level < 0 ? depth + level : qsizetype(level) - 1;
    return index >= 0 && index < depth ? index : -1;
}

QRectF textBounds(const QString &text, QPointF origin, const TextStyle &style)
{
    // Measured at a size fonts are hinted well at, then scaled back to logical units.
    const double pixelsPerUnit = style.font.height != 0 ? 64.0 / std::abs(style.font.height) : 1.0;
    const QFontMetricsF metrics(qfontOf(style.font, pixelsPerUnit));
    const double width = metrics.horizontalAdvance(text);
    const QPointF start = textOffset(width, metrics, style.align);
    const QRectF pixels(start.x(), start.y() - metrics.ascent(), width, metrics.height());
    return QRectF(origin + pixels.topLeft() / pixelsPerUnit, pixels.size() / pixelsPerUnit);
}

// Text is laid out in image pixels, so that the font is hinted at the size it is shown.
double drawText(QPainter &painter, const TextRun &run, const TextStyle &style, DrawingBudget &budget)
{
    if (run.text.isEmpty())
        return 0;
    const QFont font = qfontOf(style.font, run.pixelsPerUnit);
    const QFontMetricsF metrics(font);

    std::vector<double> offsets; // of each character from the text's start, in pixels
    offsets.reserve(size_t(run.text.size()));
    const bool useAdvances = run.advances.size() == size_t(run.text.size());
    double width = 0;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        offsets.push_back(width);
        width += useAdvances ? run.advances[size_t(i)] : metrics.horizontalAdvance(run.text.at(i));
    }

    painter.save();
    painter.resetTransform();
    painter.translate(run.origin);
    if (style.font.escapement)
        painter.rotate(-style.font.escapement);
    if (run.clip)
        painter.setClipRect(run.clip->translated(-run.origin), Qt::IntersectClip);

    const QPointF start = textOffset(width, metrics, style.align);
    const double x = start.x();
    const double y = start.y();
    // Charged wherever it lands: laying out text off the picture costs as much.
    budget.charge(QRectF(0, 0, std::abs(width), metrics.height()));
    if (style.opaque)
        painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), style.background);
    painter.setFont(font);
    painter.setPen(style.color);
    if (useAdvances) {
        for (qsizetype i = 0; i < run.text.size(); ++i)
            painter.drawText(QPointF(x + offsets[size_t(i)], y), QString(run.text.at(i)));
    } else {
        painter.drawText(QPointF(x, y), run.text);
    }
    painter.restore();
    return width;
}

} // namespace aos::metafile
