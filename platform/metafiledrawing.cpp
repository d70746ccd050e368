#include "platform/metafiledrawing.h"

#include "platform/charsets.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

} // namespace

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

    const quint32 horizontal = style.align & centre;
    const double x = horizontal == centre ? -width / 2 : horizontal == right ? -width : 0;
    const quint32 vertical = style.align & baseline;
    const double y = vertical == baseline ? 0 : vertical == bottom ? -metrics.descent() : metrics.ascent();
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
