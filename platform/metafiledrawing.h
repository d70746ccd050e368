#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <optional>
#include <variant>
#include <vector>

class QPainter;

// What the WMF and EMF players share: the graphics objects of a Windows metafile as the
// toolkit's pens, brushes and fonts, arcs, text, and a bound on a picture's drawing work.
namespace aos::metafile {

// No picture is drawn larger than this on either side: a larger one is scaled down.
constexpr int kLargestSide = 4096;

// `size` scaled down, keeping its proportions, until neither side exceeds kLargestSide (a
// viewer shows a drawing of a wall chart whole, not its corner); at least one pixel each way.
QSize fittedSize(QSizeF size);

// A pen of the given style bits (line style, end cap and join), width in logical units (0 is
// a one-pixel line) and colour.
QPen penOf(quint32 style, double width, const QColor &color);

// A solid, hollow or hatched brush; other styles fall back to a solid brush of the colour.
QBrush brushOf(quint32 style, const QColor &color, quint32 hatch);

struct Font
{
    QString family;
    double height = 0; // logical units; negative: character height, positive: cell height
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    double escapement = 0; // degrees, counter-clockwise
};

// A graphics object of a metafile's object table: palettes, regions and the like are kept
// only to hold their slot.
struct Placeholder
{
};
using Object = std::variant<QPen, QBrush, Font, Placeholder>;

// Puts a selected object in effect: it becomes the pen, the brush or the font.
void select(const Object &object, QPen &pen, QBrush &brush, Font &font);

// `font` at the size it is shown when a logical unit is `pixelsPerUnit` pixels high.
QFont qfontOf(const Font &font, double pixelsPerUnit);

// How many pixels a logical unit is high under `transform`.
double verticalScale(const QTransform &transform);

enum class ArcKind { Arc, Chord, Pie };

// The outline of an arc, chord or pie in the ellipse `box`, from the direction of `start`
// to that of `end`, counter-clockwise unless `clockwise`; empty for an empty box.
QPainterPath arcPath(ArcKind kind, const QRectF &box, QPointF start, QPointF end, bool clockwise = false);

struct TextStyle
{
    Font font;
    QColor color{Qt::black};
    QColor background{Qt::white};
    bool opaque = true;
    quint32 align = 0; // TA_* bits
};

// One string to draw, placed in image pixels.
struct TextRun
{
    QPointF origin;
    QString text;
    std::vector<double> advances; // pixels from each character to the next; empty: the font's own
    std::optional<QRectF> clip;   // image pixels
    double pixelsPerUnit = 1;     // of the font's logical height
};

// The area a picture paints, summed over its drawing records, is bounded: up to 64 times its
// image (or a megapixel, for a small one). A picture that wants more is damaged: a thousand
// full-size ellipses would hold the window for many seconds.
class DrawingBudget
{
public:
    explicit DrawingBudget(QSize image);
    void charge(const QRectF &pixels);
    // Combining clip regions costs work by their rectangles, not their area.
    void chargeClip(const QRegion &region);
    bool exceeded() const { return m_areaLeft < 0; }

private:
    QRectF m_image;
    double m_areaLeft;
};

// Whether the raster operation `rop` (a ternary one, as BITBLT records give it) takes a
// source bitmap.
bool usesSource(quint32 rop);

// A block transfer without a source bitmap (EMF's BITBLT, WMF's PATBLT): the raster operation
// `rop` combines `brush` with what `area` (in the painter's logical units) holds. Operations
// that need a source are skipped, and so is "D", which leaves the destination as it is:
// charts and diagrams end with one over the whole picture.
void blitWithoutSource(QPainter &painter, const QRectF &area, const QBrush &brush, quint32 rop, DrawingBudget &budget);

// Sets the painter's clip to `clip`, in image pixels (none: no clip), and its transform back
// to `transform`.
void applyClip(QPainter &painter, const std::optional<QRegion> &clip, const QTransform &transform);

// Which of `depth` saved states a RESTOREDC of `level` returns to, counted from 0: a negative
// level counts back from the last saved, a positive one from the first; -1 when there is none.
qsizetype restoredIndex(qsizetype depth, qint32 level);

// Restores `state` from `saved` as a RESTOREDC of `level` says, dropping what was saved after
// it; false when there is nothing to restore.
template<typename State>
bool restoreSaved(std::vector<State> &saved, State &state, qint32 level)
{
    const qsizetype index = restoredIndex(qsizetype(saved.size()), level);
    if (index < 0)
        return false;
    state = saved[size_t(index)];
    saved.resize(size_t(index));
    return true;
}

// The box `text` covers, in logical units, when drawn from `origin` in `style` (its font's
// height in logical units) with no escapement: what a metafile that sets no window draws on.
QRectF textBounds(const QString &text, QPointF origin, const TextStyle &style);

// Draws `run` in image pixels (the painter's transform is left as it was) and returns the
// width it advanced, in pixels.
double drawText(QPainter &painter, const TextRun &run, const TextStyle &style, DrawingBudget &budget);

} // namespace aos::metafile
