/*
 * Renders an EMF metafile into a transparent ARGB image of a requested or natural size. renderEmf
 * first has readHeader check the header and walk the whole chain of record sizes, so nothing is
 * drawn from a damaged file; then it feeds the records one by one to an EmfPlayer until EOF. The
 * player keeps a device-context state (pen, brush, font, mapping, world transform, clip, current
 * position) that SAVEDC and RESTOREDC stack, a handle table that create records fill and
 * SELECTOBJECT reads, and a path built between BEGINPATH and ENDPATH. Every field is read through
 * Record's bounds checks, and a false from play stops rendering with a reason.
 */
#include "platform/emfpicture.h"

#include "platform/charsets.h"
#include "platform/dib.h"
#include "platform/metafiledrawing.h"
#include "platform/picture.h"

#include <QPainter>
#include <QtEndian>

#include <uemf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

namespace aos {

namespace {

// Records are copied into libuemf's structures as they lie in the file.
static_assert(std::endian::native == std::endian::little, "EMF records are little-endian");

// SAVEDC past this depth is ignored, so a file of endless saves cannot grow the stack without
// bound.
constexpr qsizetype kDeepestSave = 1024;
// Handles at or above this are dropped by createObject; it also caps the table's first size taken
// from the header.
constexpr quint32 objectTableLimit = 65536;
// A world transform with any element this large or larger, or not finite, is not applied.
constexpr double kLargestTransformElement = 1e6;

// The COLORREF's reserved byte is not read: every colour comes out opaque.
QColor colorOf(const U_COLORREF &c)
{
    return QColor(c.Red, c.Green, c.Blue);
}

// Normalised so a rectangle given right to left or bottom up still has a positive size: left 10,
// right 0 gives x 0, width 10.
QRectF rectOf(const U_RECTL &r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

// One record; every field is read through a check against the record's size.
class Record
{
public:
    // The record is not copied: `data` must outlive it. `size` is the record's own size field,
    // which readHeader has already checked to lie within the file.
    Record(const char *data, quint32 size)
        : m_data(data)
        , m_size(size)
    {
    }

    // The caller guarantees at least the 8 bytes of type and size, as renderEmf checks before
    // making a Record.
    quint32 type() const { return qFromLittleEndian<quint32>(m_data); }

    // The record as libuemf's structure `T`, when it holds at least `least` bytes of it;
    // what lies past a shorter record reads as zero.
    template<typename T>
    std::optional<T> as(size_t least = sizeof(T)) const
    {
        // Callers pass a libuemf U_SIZE_* value for structures whose trailing fields a valid
        // record may leave out.
        if (m_size < least)
            return std::nullopt;
        T value{};
        // `value` starts zeroed, so a 12-byte record read as a 16-byte structure has its last 4
        // bytes zero.
        std::memcpy(&value, m_data, std::min<size_t>(m_size, sizeof(T)));
        return value;
    }

    // `count` items of `itemSize` bytes from `offset`, when they all lie within the record.
    const char *span(quint64 offset, quint64 count, quint64 itemSize) const
    {
        // Dividing instead of multiplying keeps `count * itemSize` from overflowing, and checking
        // `offset` first keeps the subtraction from wrapping: a 100-byte record with offset 40 and
        // 8-byte items holds at most 7. `itemSize` must not be zero.
        if (offset > m_size || count > (m_size - offset) / itemSize)
            return nullptr;
        return m_data + offset;
    }

    QByteArrayView bytes(quint64 offset, quint64 count) const
    {
        const char *at = span(offset, count, 1);
        // An out-of-bounds request gives a null view, while zero bytes at a valid offset give an
        // empty non-null one, so callers test isNull for damage.
        return at ? QByteArrayView(at, qsizetype(count)) : QByteArrayView();
    }

private:
    const char *m_data;
    quint32 m_size;
};

// A bitmap from its header and its pixels, which a record may keep apart.
QImage bitmapOf(QByteArrayView info, QByteArrayView bits)
{
    // When the pixels lie right after the header in memory, one view over both avoids a copy;
    // otherwise the two are joined so the pixels follow the header as imageFromDib expects.
    if (info.data() + info.size() == bits.data())
        return imageFromDib(QByteArrayView(info.data(), info.size() + bits.size()));
    QByteArray joined = info.toByteArray();
    joined.append(bits);
    return imageFromDib(joined);
}

// What renderEmf and EmfPlayer need from the header record once readHeader has checked it.
struct Header
{
    // The header record's size, which is where the first following record starts.
    quint32 headerBytes = 0;
    // The file's size as the header gives it; records are read only up to here.
    quint32 fileBytes = 0;
    // The header's count of handles, used to size the object table.
    quint32 objectCount = 0;
    // Reference-device pixels per millimetre on each axis.
    QSizeF devicePixelsPerMm;
    QRectF frame;       // what the image shows, in reference-device pixels
    QSizeF naturalSize; // the frame at 96 dpi
};

// The size of the header's fixed part: [MS-EMF] lets the optional fields of its extensions
// (pixel format, then the device in micrometres) count only where the record's size covers
// them and no description or pixel format starts before their end. Clip art writes its
// description right after the base header, where a reader that trusts the size alone takes
// text for the device's size.
quint64 fixedHeaderBytes(const U_EMRHEADER &raw)
{
    // Starts from the record's size and shrinks to where a description or pixel format begins. For
    // example, a description that begins right at the base header's end cuts the fixed part back
    // to the base, so no extension field is read from the text.
    quint64 fixed = raw.emr.nSize;
    const quint64 descriptionEnd = quint64(raw.offDescription) + 2 * quint64(raw.nDescription);
    if (raw.offDescription >= U_SIZE_EMRHEADER_MIN && descriptionEnd <= raw.emr.nSize)
        fixed = std::min<quint64>(fixed, raw.offDescription);
    // The base header plus the three 4-byte fields of the first extension.
    constexpr quint64 withPixelFormat = U_SIZE_EMRHEADER_MIN + 3 * 4;
    const quint64 pixelFormatEnd = quint64(raw.offPixelFormat) + raw.cbPixelFormat;
    if (fixed >= withPixelFormat && raw.offPixelFormat >= withPixelFormat && pixelFormatEnd <= raw.emr.nSize)
        fixed = std::min<quint64>(fixed, raw.offPixelFormat);
    return fixed;
}

// The header record, its sizes and the chain of records tell a whole file from a damaged
// one before any record is played; `whyNot` gets the reason for a refusal.
std::optional<Header> readHeader(QByteArrayView bytes, QString &whyNot)
{
    // Zeroed, and filled only when the input holds at least the base header, so shorter input
    // keeps type 0 and fails the check below; fields past the end of a short input stay zero.
    U_EMRHEADER raw{};
    if (bytes.size() >= qsizetype(U_SIZE_EMRHEADER_MIN))
        std::memcpy(&raw, bytes.data(), std::min<size_t>(sizeof raw, size_t(bytes.size())));
    // Both the record type and the signature must match.
    if (raw.emr.iType != U_EMR_HEADER || raw.dSignature != U_ENHMETA_SIGNATURE) {
        whyNot = QStringLiteral("не метафайл EMF: в начале нет его заголовка");
        return std::nullopt;
    }
    Header header;
    header.headerBytes = raw.emr.nSize;
    header.fileBytes = raw.nBytes;
    // The header must be at least the base size and cannot be larger than the file it claims to
    // start.
    if (header.headerBytes < U_SIZE_EMRHEADER_MIN || header.headerBytes > header.fileBytes) {
        whyNot = QStringLiteral("повреждён заголовок: его размер %1 байт").arg(header.headerBytes);
        return std::nullopt;
    }
    // A file shorter than its header claims is refused; bytes past the claimed size are never
    // read.
    if (header.fileBytes > quint64(bytes.size())) {
        whyNot = QStringLiteral("обрывается: в файле %1 байт, а заголовок называет %2")
                     .arg(bytes.size())
                     .arg(header.fileBytes);
        return std::nullopt;
    }
    // The description is UTF-16, 2 bytes a character, and must lie inside the header record after
    // its base part.
    if (raw.nDescription > 0
        && (raw.offDescription < U_SIZE_EMRHEADER_MIN
            || quint64(raw.offDescription) + 2 * quint64(raw.nDescription) > header.headerBytes)) {
        whyNot = QStringLiteral("повреждён заголовок: описание с байта %1 выходит за него").arg(raw.offDescription);
        return std::nullopt;
    }
    // Each record's size is a whole number of words that stays within the file.
    quint64 number = 2;
    // Numbering starts at 2 because the header is record 1; the number appears only in reasons.
    for (quint64 at = header.headerBytes; at < header.fileBytes; ++number) {
        // Fewer than 8 bytes left for type and size reads as size 0, which the check below
        // refuses.
        const quint64 recordBytes = at + 8 <= header.fileBytes ? qFromLittleEndian<quint32>(bytes.data() + at + 4) : 0;
        // Comparing with `fileBytes - at` instead of adding avoids overflow. Passing this loop
        // means the records tile the file exactly up to fileBytes, which renderEmf's loop relies
        // on: at 192 of a 200-byte file, a 12-byte record is refused.
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > header.fileBytes - at) {
            whyNot = QStringLiteral("повреждён в записи %1 (байт %2): её размер %3 байт не годится")
                         .arg(number)
                         .arg(at)
                         .arg(recordBytes);
            return std::nullopt;
        }
        at += recordBytes;
    }

    header.objectCount = raw.nHandles;
    // The reference device's size in whole millimetres is rounded (19 for 19.84); newer
    // headers also give it in micrometres, which the drawing's own scale agrees with.
    QSizeF deviceMm(raw.szlMillimeters.cx, raw.szlMillimeters.cy);
    // Micrometres are used only when the header's fixed part covers the whole extended header and
    // both are positive.
    if (fixedHeaderBytes(raw) >= U_SIZE_EMRHEADER && raw.szlMicrometers.cx > 0 && raw.szlMicrometers.cy > 0)
        deviceMm = QSizeF(raw.szlMicrometers.cx / 1000.0, raw.szlMicrometers.cy / 1000.0);
    // With any size missing or non-positive, 96 dpi is assumed: 96 / 25.4, about 3.78 pixels a
    // millimetre.
    header.devicePixelsPerMm = raw.szlDevice.cx > 0 && raw.szlDevice.cy > 0 && deviceMm.width() > 0
                                       && deviceMm.height() > 0
                                   ? QSizeF(raw.szlDevice.cx / deviceMm.width(), raw.szlDevice.cy / deviceMm.height())
                                   : QSizeF(96 / 25.4, 96 / 25.4);
    // The frame is in hundredths of a millimetre, hence the divisions by 100 below.
    const QRectF frameMm = QRectF(QPointF(raw.rclFrame.left, raw.rclFrame.top),
                                  QPointF(raw.rclFrame.right, raw.rclFrame.bottom))
                               .normalized();
    // A frame 2540 units wide (25.4 mm) at 3.78 pixels a millimetre becomes 96 reference-device
    // pixels.
    header.frame = QRectF(frameMm.left() / 100 * header.devicePixelsPerMm.width(),
                          frameMm.top() / 100 * header.devicePixelsPerMm.height(),
                          frameMm.width() / 100 * header.devicePixelsPerMm.width(),
                          frameMm.height() / 100 * header.devicePixelsPerMm.height());
    // The bounds are already device pixels; when they too are empty, a 1 × 1 frame keeps the
    // player's scaling from dividing by zero.
    if (header.frame.isEmpty())
        header.frame = rectOf(raw.rclBounds);
    if (header.frame.isEmpty())
        header.frame = QRectF(0, 0, 1, 1);
    // Hundredths of a millimetre to 96-dpi pixels: a 2540-unit frame is 96 pixels wide.
    header.naturalSize = frameMm.size() * (96.0 / 2540.0);
    return header;
}

// Everything SAVEDC copies and RESTOREDC brings back. The defaults are a black one-pixel cosmetic
// pen, a white brush, alternate filling, counter-clockwise arcs and the text mapping mode.
struct DcState
{
    QPen pen{QColor(Qt::black), 0};
    QBrush brush{Qt::white};
    metafile::TextStyle text;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    bool clockwise = false;
    // Kept in logical units, so it survives later changes of the transform.
    QPointF position; // logical
    quint32 mapMode = U_MM_TEXT;
    QPointF windowOrigin;
    QPointF viewportOrigin;
    QSizeF windowExtent{1, 1};
    QSizeF viewportExtent{1, 1};
    // Applied before the mapping mode's window and viewport; identity until a transform record
    // changes it.
    QTransform world;
    // No value means no clip. It is kept in image pixels, so it need not be remapped when the
    // transform changes.
    std::optional<QRegion> clip; // image pixels
};

// Plays the records of one EMF onto one image; it is made after the header is checked and lives
// only while renderEmf draws.
class EmfPlayer
{
public:
    EmfPlayer(QImage *image, const Header &header);

    // Plays one record; false when it is damaged or the drawing work runs over its budget.
    bool play(const Record &record) { return playRecord(record) && !m_budget.exceeded(); }
    // Lets renderEmf tell a stop for too much work from a stop for a damaged record.
    bool overBudget() const { return m_budget.exceeded(); }

private:
    enum class Shape { Lines, Polygon, Beziers, LinesTo, BeziersTo };

    bool playRecord(const Record &record);
    void applyTransform();
    void applyClip();
    void combineClip(const QRegion &area, quint32 mode);
    void restore(qint32 level);
    void createObject(quint32 index, metafile::Object object);
    void selectObject(quint32 index);

    // Drawing: outside a path bracket onto the image, inside it into the path.
    void drawShape(const QPainterPath &logical, bool fill);
    void drawPixelPath(const QPainterPath &pixels, bool fill, bool stroke);
    void lineTo(QPointF to);
    void bezierTo(QPointF c1, QPointF c2, QPointF to);
    template<typename Point>
    bool drawPoints(const Record &record, Shape shape);
    template<typename Point>
    bool drawPolyPolygon(const Record &record, bool closed);
    bool drawText(const Record &record, bool wide);
    bool drawBitmap(const Record &record, QRectF target, QRectF source, bool bottomUpSource, quint32 offBmi,
                    quint32 cbBmi, quint32 offBits, quint32 cbBits);
    // Charges in image pixels, so the same logical shape costs more when it is scaled up.
    void charge(const QRectF &logical) { m_budget.charge(m_transform.mapRect(logical)); }

    // Painting on the image from construction to destruction.
    QPainter m_painter;
    QRect m_imageRect;
    // From the frame's reference-device pixels to the image's pixels.
    QTransform m_deviceToImage;
    QSizeF m_devicePixelsPerMm;
    QTransform m_transform; // logical units to image pixels
    metafile::DrawingBudget m_budget;
    DcState m_state;
    // SAVEDC pushes the whole state here, up to kDeepestSave entries.
    std::vector<DcState> m_saved;
    // Indexed by handle; an empty slot is a handle never created or already deleted.
    std::vector<std::optional<metafile::Object>> m_objects;
    std::optional<QPainterPath> m_openPath; // image pixels, between BEGINPATH and ENDPATH
    // Whether the open path has a figure begun, so that the next line or curve need not first move
    // to the current position.
    bool m_figureOpen = false;
    QPainterPath m_path; // the last path closed, for FILLPATH and the like
};

// The table starts with the header's handle count, clamped to between 1 and objectTableLimit, and
// createObject grows it when a handle is larger.
EmfPlayer::EmfPlayer(QImage *image, const Header &header)
    : m_painter(image)
    , m_imageRect(image->rect())
    , m_devicePixelsPerMm(header.devicePixelsPerMm)
    , m_budget(image->size())
    , m_objects(std::clamp<quint32>(header.objectCount, 1, objectTableLimit))
{
    // Moves the frame's corner to the origin, then scales it to the image: a frame from x 100 to
    // 300 on a 400-pixel-wide image sends 100 to 0 and 300 to 400.
    m_deviceToImage = QTransform::fromTranslate(-header.frame.left(), -header.frame.top())
                      * QTransform::fromScale(image->width() / header.frame.width(),
                                              image->height() / header.frame.height());
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Installs the text-mode mapping before any record is played.
    applyTransform();
}

// Logical units go through the world transform to page units, through the mapping mode's
// window and viewport to reference-device pixels, and through the frame to the image.
void EmfPlayer::applyTransform()
{
    const DcState &s = m_state;
    QSizeF scale(1, 1);
    // The y scale is negative because in the metric and English modes y grows upward. HIMETRIC at
    // 3.78 pixels a millimetre makes one unit 0.0378 pixels across and -0.0378 down.
    const auto metric = [&](double mmPerUnit) {
        scale = QSizeF(mmPerUnit * m_devicePixelsPerMm.width(), -mmPerUnit * m_devicePixelsPerMm.height());
    };
    switch (s.mapMode) {
    case U_MM_LOMETRIC:
        metric(0.1);
        break;
    case U_MM_HIMETRIC:
        metric(0.01);
        break;
    case U_MM_LOENGLISH:
        metric(0.254);
        break;
    case U_MM_HIENGLISH:
        metric(0.0254);
        break;
    case U_MM_TWIPS:
        metric(25.4 / 1440);
        break;
    case U_MM_ISOTROPIC:
    case U_MM_ANISOTROPIC:
        // The extents are never zero: the records that set or scale them refuse zero.
        scale = QSizeF(s.viewportExtent.width() / s.windowExtent.width(),
                       s.viewportExtent.height() / s.windowExtent.height());
        if (s.mapMode == U_MM_ISOTROPIC) {
            // Isotropic mode keeps both axes' signs but uses the smaller magnitude for both:
            // ratios 2 and -3 become 2 and -2.
            const double common = std::min(std::abs(scale.width()), std::abs(scale.height()));
            scale = QSizeF(std::copysign(common, scale.width()), std::copysign(common, scale.height()));
        }
        break;
    default:
        break; // text mode: a logical unit is a device pixel
    }
    // Sends the window origin to the viewport origin, scaled between them.
    const QTransform page(scale.width(), 0, 0, scale.height(),
                          s.viewportOrigin.x() - s.windowOrigin.x() * scale.width(),
                          s.viewportOrigin.y() - s.windowOrigin.y() * scale.height());
    // QTransform products apply left to right, so a point goes through the world transform first,
    // then the page, then the frame to the image.
    m_transform = s.world * page * m_deviceToImage;
    m_painter.setWorldTransform(m_transform);
}

void EmfPlayer::applyClip()
{
    metafile::applyClip(m_painter, m_state.clip, m_transform);
}

void EmfPlayer::combineClip(const QRegion &area, quint32 mode)
{
    // With no clip set, the whole image is the area being combined with.
    const QRegion current = m_state.clip.value_or(QRegion(m_imageRect));
    switch (mode) {
    case U_RGN_AND:
        m_state.clip = current.intersected(area);
        break;
    case U_RGN_OR:
        m_state.clip = current.united(area);
        break;
    case U_RGN_XOR:
        m_state.clip = current.xored(area);
        break;
    case U_RGN_DIFF:
        m_state.clip = current.subtracted(area);
        break;
    case U_RGN_COPY:
        m_state.clip = area;
        break;
    // An unknown mode leaves the clip as it was and charges nothing.
    default:
        return;
    }
    // Each combination is charged for the region it produced before the painter takes it.
    m_budget.chargeClip(*m_state.clip);
    applyClip();
}

void EmfPlayer::restore(qint32 level)
{
    // The painter needs the state's transform and clip again only when restoreSaved reports a
    // change.
    if (metafile::restoreSaved(m_saved, m_state, level)) {
        applyTransform();
        applyClip();
    }
}

void EmfPlayer::createObject(quint32 index, metafile::Object object)
{
    // Index 0 stands for the metafile itself; a table too small for its objects grows.
    if (index == 0 || index >= objectTableLimit)
        return;
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = std::move(object);
}

void EmfPlayer::selectObject(quint32 index)
{
    // Stock objects carry the U_STOCK_OBJECT bit and are not kept in the table.
    if (index & U_STOCK_OBJECT) {
        switch (index) {
        case U_WHITE_BRUSH:
            m_state.brush = QBrush(Qt::white);
            break;
        case U_LTGRAY_BRUSH:
            m_state.brush = QBrush(QColor(0xC0, 0xC0, 0xC0));
            break;
        case U_GRAY_BRUSH:
            m_state.brush = QBrush(QColor(0x80, 0x80, 0x80));
            break;
        case U_DKGRAY_BRUSH:
            m_state.brush = QBrush(QColor(0x40, 0x40, 0x40));
            break;
        case U_BLACK_BRUSH:
            m_state.brush = QBrush(Qt::black);
            break;
        case U_NULL_BRUSH:
            m_state.brush = Qt::NoBrush;
            break;
        case U_WHITE_PEN:
            m_state.pen = QPen(QColor(Qt::white), 0);
            break;
        case U_BLACK_PEN:
            m_state.pen = QPen(QColor(Qt::black), 0);
            break;
        case U_NULL_PEN:
            m_state.pen = Qt::NoPen;
            break;
        case U_DEFAULT_PALETTE:
            break;
        default:
            // Every other stock index resets the font to its default.
            m_state.text.font = metafile::Font();
            break; // the stock fonts
        }
        return;
    }
    // A handle out of range or already deleted leaves the current pen, brush and font in place.
    if (index >= m_objects.size() || !m_objects[index])
        return;
    // The object replaces whichever of pen, brush and font its kind matches.
    metafile::select(*m_objects[index], m_state.pen, m_state.brush, m_state.text.font);
}

void EmfPlayer::drawPixelPath(const QPainterPath &pixels, bool fill, bool stroke)
{
    // The path is already in image pixels, so it is charged without mapping.
    m_budget.charge(pixels.controlPointRect());
    QPen pen = stroke ? m_state.pen : QPen(Qt::NoPen);
    if (pen.widthF() > 0) // a path is kept in pixels: so is its pen
        pen.setWidthF(pen.widthF() * std::sqrt(std::abs(m_transform.determinant())));
    // The painter draws the pixel path untransformed and gets the logical transform back
    // afterwards, so later records draw in logical units again.
    m_painter.resetTransform();
    m_painter.setPen(pen);
    m_painter.setBrush(fill ? m_state.brush : QBrush(Qt::NoBrush));
    m_painter.drawPath(pixels);
    m_painter.setWorldTransform(m_transform);
}

void EmfPlayer::drawShape(const QPainterPath &logical, bool fill)
{
    if (m_openPath) {
        // Inside a path bracket a shape is stored in pixels as its own figures, and the figure
        // open before it is left closed, so the next line starts again from the current position.
        m_openPath->addPath(m_transform.map(logical));
        m_figureOpen = false;
        return;
    }
    // Outside a bracket the shape is charged and drawn at once; the current position does not
    // change.
    charge(logical.controlPointRect());
    m_painter.setPen(m_state.pen);
    m_painter.setBrush(fill ? m_state.brush : QBrush(Qt::NoBrush));
    m_painter.drawPath(logical);
}

void EmfPlayer::lineTo(QPointF to)
{
    if (m_openPath) {
        if (!m_figureOpen)
            m_openPath->moveTo(m_transform.map(m_state.position));
        m_openPath->lineTo(m_transform.map(to));
        m_figureOpen = true;
    } else {
        charge(QRectF(m_state.position, to));
        m_painter.setPen(m_state.pen);
        m_painter.drawLine(m_state.position, to);
    }
    // The current position moves in and out of a path bracket alike.
    m_state.position = to;
}

void EmfPlayer::bezierTo(QPointF c1, QPointF c2, QPointF to)
{
    if (m_openPath) {
        if (!m_figureOpen)
            m_openPath->moveTo(m_transform.map(m_state.position));
        m_openPath->cubicTo(m_transform.map(c1), m_transform.map(c2), m_transform.map(to));
        m_figureOpen = true;
    } else {
        // Outside a path bracket the curve is drawn unfilled, from the current position.
        QPainterPath curve(m_state.position);
        curve.cubicTo(c1, c2, to);
        drawShape(curve, false);
    }
    m_state.position = to;
}

// Points are U_POINTL (32-bit) or U_POINT16 pairs.
template<typename Point>
QPointF pointAt(const char *points, quint64 index)
{
    // Copied rather than cast so that unaligned points read correctly; the caller has already
    // checked that `index` lies within the span.
    Point point{};
    std::memcpy(&point, points + index * sizeof(Point), sizeof point);
    return QPointF(point.x, point.y);
}

// POLYLINE, POLYGON, POLYBEZIER and their -TO forms, in 32-bit and 16-bit points: after the
// bounds, a count and the points.
template<typename Point>
bool EmfPlayer::drawPoints(const Record &record, Shape shape)
{
    // Only the fixed part must be present; the points are checked against the record's size next.
    const auto head = record.as<U_EMRPOLYBEZIER>(U_SIZE_EMRPOLYBEZIER);
    if (!head)
        return false;
    const quint64 count = head->cptl;
    // The count comes from the file; span refuses it when that many points do not fit.
    const char *points = record.span(U_SIZE_EMRPOLYBEZIER, count, sizeof(Point));
    if (!points)
        return false;
    const auto point = [&](quint64 i) { return pointAt<Point>(points, i); };
    if (shape == Shape::LinesTo) {
        // Each point is a line from the current position, which then moves to it.
        for (quint64 i = 0; i < count; ++i)
            lineTo(point(i));
        return true;
    }
    if (shape == Shape::BeziersTo) {
        // Curves take three points each; one or two points left over are not drawn: 7 points give
        // two curves.
        for (quint64 i = 0; i + 2 < count; i += 3)
            bezierTo(point(i), point(i + 1), point(i + 2));
        return true;
    }
    // No points draws nothing without being damage.
    if (count == 0)
        return true;
    QPainterPath path(point(0));
    // Point 0 starts the path, then each step takes one point for lines or three for curves: 7
    // points give curves from points 1 to 3 and 4 to 6, while with 6 the second group, lacking a
    // point, is skipped.
    for (quint64 i = 1; i < count; i += shape == Shape::Beziers ? 3 : 1) {
        if (shape != Shape::Beziers)
            path.lineTo(point(i));
        else if (i + 2 < count)
            path.cubicTo(point(i), point(i + 1), point(i + 2));
    }
    // Only polygons are closed and filled; polylines and curves are only stroked.
    if (shape == Shape::Polygon) {
        path.closeSubpath();
        path.setFillRule(m_state.fillRule);
    }
    drawShape(path, shape == Shape::Polygon);
    return true;
}

// POLYPOLYLINE and POLYPOLYGON: the number of shapes, the number of points, each shape's
// count, then all the points.
template<typename Point>
bool EmfPlayer::drawPolyPolygon(const Record &record, bool closed)
{
    const auto head = record.as<U_EMRPOLYPOLYLINE>(U_SIZE_EMRPOLYPOLYLINE);
    if (!head)
        return false;
    const quint64 shapes = head->nPolys;
    const quint64 total = head->cptl;
    // The per-shape counts come first, then the points right after them; the second offset cannot
    // overflow because `shapes` already fits in the record.
    const char *counts = record.span(U_SIZE_EMRPOLYPOLYLINE, shapes, 4);
    const char *points = counts ? record.span(U_SIZE_EMRPOLYPOLYLINE + 4 * shapes, total, sizeof(Point)) : nullptr;
    if (!points)
        return false;
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    quint64 first = 0;
    for (quint64 shape = 0; shape < shapes; ++shape) {
        const quint64 count = qFromLittleEndian<quint32>(counts + 4 * shape);
        // `first` never passes `total`, so the subtraction does not wrap: with 10 points and
        // counts 4 and 7, the second shape is refused.
        if (count > total - first)
            return false;
        if (count > 0) {
            path.moveTo(pointAt<Point>(points, first));
            for (quint64 i = 1; i < count; ++i)
                path.lineTo(pointAt<Point>(points, first + i));
            if (closed)
                path.closeSubpath();
        }
        first += count;
    }
    // All shapes go into one path, so the fill rule works across them and an inner shape can cut a
    // hole in an outer one.
    drawShape(path, closed);
    return true;
}

// EXTTEXTOUTA and EXTTEXTOUTW: the text's reference point, options and optional rectangle,
// then the characters and their advances, both found by offsets from the record's start.
bool EmfPlayer::drawText(const Record &record, bool wide)
{
    // EXTTEXTOUTA shares the wide record's layout, so both are read as the wide structure.
    const auto head = record.as<U_EMREXTTEXTOUTW>(U_SIZE_EMREXTTEXTOUTW);
    if (!head)
        return false;
    const U_EMRTEXT &text = head->emrtext;
    const bool hasRect = !(text.fOptions & U_ETO_NO_RECT);
    const quint64 rectOffset = U_SIZE_EMREXTTEXTOUTW;
    // One span checks the optional rectangle and the advances' offset after it together.
    const auto rectAndAdvances = record.span(rectOffset, 1, (hasRect ? sizeof(U_RECTL) : 0) + 4);
    if (!rectAndAdvances)
        return false;
    U_RECTL rect{};
    if (hasRect)
        std::memcpy(&rect, rectAndAdvances, sizeof rect);
    const quint32 advancesOffset = qFromLittleEndian<quint32>(rectAndAdvances + (hasRect ? sizeof(U_RECTL) : 0));
    const quint64 count = text.nChars;
    // Wide text has 2 bytes a character; the offset counts from the record's start.
    const char *characters = record.span(text.offString, count, wide ? 2 : 1);
    if (!characters)
        return false;

    // With the opaque option the rectangle is filled with the background colour before the text.
    if (hasRect && (text.fOptions & U_ETO_OPAQUE)) {
        charge(rectOf(rect));
        m_painter.fillRect(rectOf(rect), m_state.text.background);
    }
    metafile::TextRun run;
    const int charset = m_state.text.font.charset;
    if (wide) {
        run.text.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i) {
            const char16_t unit = qFromLittleEndian<quint16>(characters + 2 * i);
            // Symbol-font text may come as the private-use characters F020-F0FF.
            if (charset == charsets::kSymbolCharset && unit >= 0xF020 && unit <= 0xF0FF) {
                // The low byte is decoded through the symbol charset like a one-byte character.
                const char byte = char(unit & 0xFF);
                run.text += charsets::decodeForCharset(charset, QByteArrayView(&byte, 1));
            } else {
                run.text += QChar(unit);
            }
        }
    } else {
        // Byte text is decoded through the selected font's charset.
        run.text = charsets::decodeForCharset(charset, QByteArrayView(characters, qsizetype(count)));
    }
    const bool updatePosition = m_state.text.align & U_TA_UPDATECP;
    // With update-CP alignment the text starts at the current position and moves it on; otherwise
    // the record's own point is used and the position stays.
    const QPointF reference = updatePosition ? m_state.position : QPointF(text.ptlReference.x, text.ptlReference.y);
    run.origin = m_transform.map(reference);
    // Sets the font's size in pixels.
    run.pixelsPerUnit = metafile::verticalScale(m_transform);
    // The length of the transformed x unit, which turns logical advances into pixels even when the
    // text is rotated: a 90° turn at scale 2 has m11 0 and m12 2, giving 2.
    const double pixelsPerUnitAcross = std::hypot(m_transform.m11(), m_transform.m12());
    // Advances are optional to us: a list that does not fit is not used.
    const quint64 advanceStride = (text.fOptions & U_ETO_PDY) ? 8 : 4;
    const char *advances = record.span(advancesOffset, count, advanceStride);
    // An offset of 0 means no advances. When decoding changed the number of characters,
    // per-character advances would not line up with them, so none are used.
    if (advances && advancesOffset != 0 && run.text.size() == qsizetype(count)) {
        for (quint64 i = 0; i < count; ++i)
            run.advances.push_back(qFromLittleEndian<qint32>(advances + advanceStride * i) * pixelsPerUnitAcross);
    }
    if (hasRect && (text.fOptions & U_ETO_CLIPPED))
        run.clip = m_transform.mapRect(rectOf(rect));
    const double width = metafile::drawText(m_painter, run, m_state.text, m_budget);
    if (updatePosition && pixelsPerUnitAcross > 0)
        m_state.position.rx() += width / pixelsPerUnitAcross;
    return true;
}

// A bitmap record's header and pixels lie at offsets from its start; both are checked, and
// joined when they are not adjacent.
bool EmfPlayer::drawBitmap(const Record &record, QRectF target, QRectF source, bool bottomUpSource, quint32 offBmi,
                           quint32 cbBmi, quint32 offBits, quint32 cbBits)
{
    // A null view means the header or pixels run past the record: the record is damaged.
    const QByteArrayView info = record.bytes(offBmi, cbBmi);
    const QByteArrayView bits = record.bytes(offBits, cbBits);
    if (info.isNull() || bits.isNull())
        return false;
    charge(target.normalized());
    const QImage image = bitmapOf(info, bits);
    if (image.isNull())
        return true; // a bitmap we cannot read is not drawn
    // An empty source means the whole bitmap.
    if (source.isEmpty())
        source = image.rect();
    else if (bottomUpSource)
        source.moveTop(image.height() - source.bottom()); // rows count from the bottom
    // The target is normalised so that a negative extent still gives a rectangle with area.
    m_painter.drawImage(target.normalized(), image, source);
    return true;
}

bool EmfPlayer::playRecord(const Record &record)
{
    const quint32 type = record.type();
    switch (type) {
    case U_EMR_SAVEDC:
        // Past kDeepestSave the save is dropped; a later restore then finds one fewer level.
        if (qsizetype(m_saved.size()) < kDeepestSave)
            m_saved.push_back(m_state);
        break;
    case U_EMR_RESTOREDC:
        if (const auto r = record.as<U_EMRRESTOREDC>())
            restore(r->iRelative);
        break;
    case U_EMR_SETMAPMODE:
        if (const auto r = record.as<U_EMRSETMAPMODE>()) {
            m_state.mapMode = r->iMode;
            applyTransform();
        }
        break;
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTEXTEX:
        // Zero extents are ignored, so applyTransform never divides by zero.
        if (const auto r = record.as<U_EMRSETWINDOWEXTEX>(); r && r->szlExtent.cx && r->szlExtent.cy) {
            (type == U_EMR_SETWINDOWEXTEX ? m_state.windowExtent : m_state.viewportExtent) = QSizeF(r->szlExtent.cx,
                                                                                                    r->szlExtent.cy);
            applyTransform();
        }
        break;
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTORGEX:
        if (const auto r = record.as<U_EMRSETWINDOWORGEX>()) {
            (type == U_EMR_SETWINDOWORGEX ? m_state.windowOrigin : m_state.viewportOrigin) = QPointF(r->ptlOrigin.x,
                                                                                                     r->ptlOrigin.y);
            applyTransform();
        }
        break;
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SCALEVIEWPORTEXTEX:
        // Each numerator and denominator must be non-zero, and the result must stay finite and
        // non-zero: a window 1000 wide scaled by 1/2 becomes 500.
        if (const auto r = record.as<U_EMRSCALEVIEWPORTEXTEX>(); r && r->xNum && r->xDenom && r->yNum && r->yDenom) {
            QSizeF &extent = type == U_EMR_SCALEWINDOWEXTEX ? m_state.windowExtent : m_state.viewportExtent;
            const QSizeF scaled(extent.width() * r->xNum / r->xDenom, extent.height() * r->yNum / r->yDenom);
            if (scaled.width() != 0 && scaled.height() != 0 && std::isfinite(scaled.width())
                && std::isfinite(scaled.height())) {
                extent = scaled;
                applyTransform();
            }
        }
        break;
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
        // The set record has no mode field, so it is shorter than the modify record and is read
        // with its own minimum size.
        const auto r = record.as<U_EMRMODIFYWORLDTRANSFORM>(
            type == U_EMR_SETWORLDTRANSFORM ? U_SIZE_EMRSETWORLDTRANSFORM : U_SIZE_EMRMODIFYWORLDTRANSFORM);
        if (!r)
            return false;
        const U_XFORM &x = r->xform;
        const QTransform given(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
        const bool usable = std::ranges::all_of(
                                std::initializer_list<float>{x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy},
                                [](float v) { return std::isfinite(v) && std::abs(v) < kLargestTransformElement; })
                            && given.isInvertible();
        // The set record counts as mode 0, which replaces the world transform outright.
        const quint32 mode = type == U_EMR_SETWORLDTRANSFORM ? quint32(0) : r->iMode;
        // Identity resets the transform even when the given matrix is unusable; any other mode
        // with an unusable matrix leaves it as it was.
        if (mode == U_MWT_IDENTITY)
            m_state.world = QTransform();
        else if (!usable)
            break;
        else if (mode == 0)
            m_state.world = given;
        else if (mode == U_MWT_LEFTMULTIPLY)
            m_state.world = given * m_state.world;
        else if (mode == U_MWT_RIGHTMULTIPLY)
            m_state.world = m_state.world * given;
        applyTransform();
        break;
    }
    case U_EMR_SETBKMODE:
        if (const auto r = record.as<U_EMRSETBKMODE>())
            m_state.text.opaque = r->iMode == U_OPAQUE;
        break;
    case U_EMR_SETPOLYFILLMODE:
        if (const auto r = record.as<U_EMRSETPOLYFILLMODE>())
            m_state.fillRule = r->iMode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_EMR_SETTEXTALIGN:
        if (const auto r = record.as<U_EMRSETTEXTALIGN>())
            m_state.text.align = r->iMode;
        break;
    case U_EMR_SETARCDIRECTION:
        if (const auto r = record.as<U_EMRSETARCDIRECTION>())
            m_state.clockwise = r->iArcDirection == U_AD_CLOCKWISE;
        break;
    case U_EMR_SETTEXTCOLOR:
    case U_EMR_SETBKCOLOR:
        if (const auto r = record.as<U_EMRSETTEXTCOLOR>())
            (type == U_EMR_SETTEXTCOLOR ? m_state.text.color : m_state.text.background) = colorOf(r->crColor);
        break;

    case U_EMR_CREATEPEN: {
        const auto r = record.as<U_EMRCREATEPEN>();
        if (!r)
            return false;
        // Only the x part of the width is used.
        createObject(r->ihPen, metafile::penOf(r->lopn.lopnStyle, r->lopn.lopnWidth.x, colorOf(r->lopn.lopnColor)));
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        const auto r = record.as<U_EMREXTCREATEPEN>(U_SIZE_EMREXTCREATEPEN);
        if (!r)
            return false;
        const U_EXTLOGPEN &pen = r->elp;
        // A cosmetic pen draws one pixel wide whatever the transform, so its width is 0; a
        // geometric pen's width is in logical units.
        const bool geometric = (pen.elpPenStyle & U_PS_TYPE_MASK) == U_PS_GEOMETRIC;
        QPen qpen = metafile::penOf(pen.elpPenStyle, geometric ? double(pen.elpWidth) : 0.0, colorOf(pen.elpColor));
        // A pen whose brush style is null draws nothing.
        if (pen.elpBrushStyle == U_BS_NULL)
            qpen.setStyle(Qt::NoPen);
        createObject(r->ihPen, qpen);
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        const auto r = record.as<U_EMRCREATEBRUSHINDIRECT>();
        if (!r)
            return false;
        createObject(r->ihBrush, metafile::brushOf(r->lb.lbStyle, colorOf(r->lb.lbColor), r->lb.lbHatch));
        break;
    }
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: {
        const auto r = record.as<U_EMRCREATEDIBPATTERNBRUSHPT>();
        if (!r)
            return false;
        const QByteArrayView info = record.bytes(r->offBmi, r->cbBmi);
        const QByteArrayView bits = record.bytes(r->offBits, r->cbBits);
        // A pattern that cannot be read still creates a grey brush, so selecting the handle still
        // fills.
        const QImage pattern = info.isNull() || bits.isNull() ? QImage() : bitmapOf(info, bits);
        createObject(r->ihBrush, pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        // Only the LOGFONT part must be present, not the whole extended structure.
        const auto r = record.as<U_EMREXTCREATEFONTINDIRECTW>(U_SIZE_EMREXTCREATEFONTINDIRECTW_LOGFONT);
        if (!r)
            return false;
        const U_LOGFONT &logFont = r->elfw.elfLogFont;
        metafile::Font font;
        font.height = logFont.lfHeight;
        // Escapement is in tenths of a degree: 900 becomes 90.
        font.escapement = logFont.lfEscapement / 10.0;
        font.weight = logFont.lfWeight;
        font.italic = logFont.lfItalic;
        font.underline = logFont.lfUnderline;
        font.strikeOut = logFont.lfStrikeOut;
        font.charset = logFont.lfCharSet;
        const auto *name = reinterpret_cast<const char16_t *>(logFont.lfFaceName);
        // The face name ends at its first NUL or at U_LF_FACESIZE characters, whichever comes
        // first.
        font.family = QString::fromUtf16(name, std::find(name, name + U_LF_FACESIZE, u'\0') - name);
        createObject(r->ihFont, font);
        break;
    }
    case U_EMR_CREATEPALETTE:
    case U_EMR_CREATECOLORSPACE:
    case U_EMR_CREATECOLORSPACEW:
        if (const auto r = record.as<U_EMRDELETEOBJECT>()) // the same index field first
            createObject(r->ihObject, metafile::Placeholder{});
        break;
    case U_EMR_SELECTOBJECT:
        if (const auto r = record.as<U_EMRSELECTOBJECT>())
            selectObject(r->ihObject);
        break;
    case U_EMR_DELETEOBJECT:
        // A selected object stays in effect after it is deleted: the state holds a copy.
        if (const auto r = record.as<U_EMRDELETEOBJECT>(); r && r->ihObject < m_objects.size())
            m_objects[r->ihObject].reset();
        break;

    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT:
        if (const auto r = record.as<U_EMREXCLUDECLIPRECT>()) {
            // The rectangle is in logical units and is mapped into image pixels as a polygon, so a
            // rotated transform gives a rotated clip.
            const QRegion area(m_transform.mapToPolygon(rectOf(r->rclClip).toRect()));
            combineClip(area, type == U_EMR_INTERSECTCLIPRECT ? U_RGN_AND : U_RGN_DIFF);
        }
        break;
    case U_EMR_EXTSELECTCLIPRGN: {
        const auto r = record.as<U_EMREXTSELECTCLIPRGN>(U_SIZE_EMREXTSELECTCLIPRGN);
        if (!r)
            return false;
        // Copying an empty region removes the clip altogether.
        if (r->iMode == U_RGN_COPY && r->cbRgnData == 0) {
            m_state.clip.reset();
            applyClip();
            break;
        }
        const auto regionHead = record.span(U_SIZE_EMREXTSELECTCLIPRGN, 1, U_SIZE_RGNDATAHEADER);
        if (!regionHead)
            return false;
        U_RGNDATAHEADER region{};
        std::memcpy(&region, regionHead, sizeof region);
        // The region header's count of rectangles is checked against what the record holds.
        const char *rects = record.span(U_SIZE_EMREXTSELECTCLIPRGN + U_SIZE_RGNDATAHEADER, region.nCount,
                                        sizeof(U_RECTL));
        if (!rects)
            return false;
        QRegion area;
        for (quint64 i = 0; i < region.nCount; ++i) {
            U_RECTL rect{};
            std::memcpy(&rect, rects + i * sizeof rect, sizeof rect);
            // Region rectangles are in reference-device pixels, so only the frame's mapping
            // applies, not the logical transform.
            area += m_deviceToImage.mapRect(rectOf(rect)).toAlignedRect();
            m_budget.chargeClip(area); // each rectangle costs a union with the rest
            if (m_budget.exceeded())
                return false;
        }
        combineClip(area, r->iMode);
        break;
    }
    case U_EMR_SELECTCLIPPATH:
        if (const auto r = record.as<U_EMRSELECTCLIPPATH>()) {
            // The clip is taken from the last path closed by ENDPATH, already in pixels; the path
            // is used up.
            combineClip(QRegion(m_path.toFillPolygon().toPolygon(), m_path.fillRule()), r->iMode);
            m_path.clear();
        }
        break;

    case U_EMR_BEGINPATH:
        // BEGINPATH drops any path still open and starts an empty one.
        m_openPath = QPainterPath();
        m_openPath->setFillRule(m_state.fillRule);
        m_figureOpen = false;
        break;
    case U_EMR_ENDPATH:
        if (m_openPath) {
            // The finished path becomes the one that FILLPATH, STROKEPATH and SELECTCLIPPATH use;
            // shapes drawn after ENDPATH go to the image again.
            m_path = *m_openPath;
            m_openPath.reset();
        }
        break;
    case U_EMR_ABORTPATH:
        // Aborting drops both the open path and the last closed one.
        m_openPath.reset();
        m_path.clear();
        break;
    case U_EMR_CLOSEFIGURE:
        if (m_openPath && m_figureOpen) {
            m_openPath->closeSubpath();
            m_figureOpen = false;
        }
        break;
    case U_EMR_FILLPATH:
    case U_EMR_STROKEPATH:
    case U_EMR_STROKEANDFILLPATH:
        // The fill rule in effect when the path is filled is the one used, not the one at
        // BEGINPATH.
        m_path.setFillRule(m_state.fillRule);
        drawPixelPath(m_path, type != U_EMR_STROKEPATH, type != U_EMR_FILLPATH);
        // The path is used up: a second FILLPATH draws nothing.
        m_path.clear();
        break;

    case U_EMR_MOVETOEX:
        if (const auto r = record.as<U_EMRMOVETOEX>()) {
            m_state.position = QPointF(r->ptl.x, r->ptl.y);
            if (m_openPath) {
                // Inside a bracket a move starts a new figure at the new position, so the next
                // line does not move again.
                m_openPath->moveTo(m_transform.map(m_state.position));
                m_figureOpen = true;
            }
        }
        break;
    case U_EMR_LINETO:
        if (const auto r = record.as<U_EMRLINETO>())
            lineTo(QPointF(r->ptl.x, r->ptl.y));
        break;
    case U_EMR_POLYLINE:
        // These return their drawing's result: false for points that run past the record.
        return drawPoints<U_POINTL>(record, Shape::Lines);
    case U_EMR_POLYGON:
        return drawPoints<U_POINTL>(record, Shape::Polygon);
    case U_EMR_POLYBEZIER:
        return drawPoints<U_POINTL>(record, Shape::Beziers);
    case U_EMR_POLYLINETO:
        return drawPoints<U_POINTL>(record, Shape::LinesTo);
    case U_EMR_POLYBEZIERTO:
        return drawPoints<U_POINTL>(record, Shape::BeziersTo);
    case U_EMR_POLYLINE16:
        return drawPoints<U_POINT16>(record, Shape::Lines);
    case U_EMR_POLYGON16:
        return drawPoints<U_POINT16>(record, Shape::Polygon);
    case U_EMR_POLYBEZIER16:
        return drawPoints<U_POINT16>(record, Shape::Beziers);
    case U_EMR_POLYLINETO16:
        return drawPoints<U_POINT16>(record, Shape::LinesTo);
    case U_EMR_POLYBEZIERTO16:
        return drawPoints<U_POINT16>(record, Shape::BeziersTo);
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON:
        return drawPolyPolygon<U_POINTL>(record, type == U_EMR_POLYPOLYGON);
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16:
        return drawPolyPolygon<U_POINT16>(record, type == U_EMR_POLYPOLYGON16);
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE:
        if (const auto r = record.as<U_EMRRECTANGLE>()) {
            QPainterPath shape;
            if (type == U_EMR_RECTANGLE)
                shape.addRect(rectOf(r->rclBox));
            else
                shape.addEllipse(rectOf(r->rclBox));
            drawShape(shape, true);
        }
        break;
    case U_EMR_ROUNDRECT:
        if (const auto r = record.as<U_EMRROUNDRECT>()) {
            QPainterPath shape;
            // The record gives the corners' ellipse width and height; the radii are half of each.
            shape.addRoundedRect(rectOf(r->rclBox), std::abs(r->szlCorner.cx) / 2.0, std::abs(r->szlCorner.cy) / 2.0);
            drawShape(shape, true);
        }
        break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
        if (const auto r = record.as<U_EMRARC>()) {
            const metafile::ArcKind kind = type == U_EMR_ARC   ? metafile::ArcKind::Arc
                                           : type == U_EMR_PIE ? metafile::ArcKind::Pie
                                                               : metafile::ArcKind::Chord;
            const QPainterPath shape = metafile::arcPath(kind, rectOf(r->rclBox), QPointF(r->ptlStart.x, r->ptlStart.y),
                                                         QPointF(r->ptlEnd.x, r->ptlEnd.y), m_state.clockwise);
            // An arc is only stroked; chords and pies are closed and filled.
            drawShape(shape, kind != metafile::ArcKind::Arc);
        }
        break;
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
        return drawText(record, type == U_EMR_EXTTEXTOUTW);

    case U_EMR_STRETCHDIBITS: {
        const auto r = record.as<U_EMRSTRETCHDIBITS>();
        if (!r)
            return false;
        // The source rectangle counts rows from the bitmap's bottom.
        return drawBitmap(record, QRectF(r->Dest.x, r->Dest.y, r->cDest.x, r->cDest.y),
                          QRectF(r->Src.x, r->Src.y, r->cSrc.x, r->cSrc.y), true, r->offBmiSrc, r->cbBmiSrc,
                          r->offBitsSrc, r->cbBitsSrc);
    }
    case U_EMR_SETDIBITSTODEVICE: {
        const auto r = record.as<U_EMRSETDIBITSTODEVICE>();
        if (!r)
            return false;
        // This record does not stretch: the target has the source's size.
        return drawBitmap(record, QRectF(r->Dest.x, r->Dest.y, r->cSrc.x, r->cSrc.y),
                          QRectF(r->Src.x, r->Src.y, r->cSrc.x, r->cSrc.y), true, r->offBmiSrc, r->cbBmiSrc,
                          r->offBitsSrc, r->cbBitsSrc);
    }
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: {
        const auto r = record.as<U_EMRSTRETCHBLT>(type == U_EMR_BITBLT ? U_SIZE_EMRBITBLT : U_SIZE_EMRSTRETCHBLT);
        if (!r)
            return false;
        const QRectF target(r->Dest.x, r->Dest.y, r->cDest.x, r->cDest.y);
        // Without a bitmap, or with a raster operation that ignores the source, the target is
        // filled by the brush and the operation alone.
        if (r->cbBmiSrc == 0 || !metafile::usesSource(r->dwRop)) {
            metafile::blitWithoutSource(m_painter, target, m_state.brush, r->dwRop, m_budget);
            break;
        }
        // BITBLT has no source size of its own: it copies as much as the target holds. Its source
        // rows count from the top.
        const QSizeF sourceSize = type == U_EMR_BITBLT ? target.size() : QSizeF(r->cSrc.x, r->cSrc.y);
        return drawBitmap(record, target, QRectF(QPointF(r->Src.x, r->Src.y), sourceSize), false, r->offBmiSrc,
                          r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc);
    }
    default:
        break; // comments, palettes, drawing modes and the like change nothing we draw
    }
    return true;
}

} // namespace

QImage renderEmf(QByteArrayView bytes, QSize size, QString *whyNot)
{
    QString reason;
    // Nothing is drawn until the header and the whole chain of record sizes have passed.
    const std::optional<Header> header = readHeader(bytes, reason);
    if (!header)
        return refusedPicture(whyNot, reason);
    // Without a requested size, the frame's size at 96 dpi is asked for.
    size = metafile::fittedSize(size.isEmpty() ? header->naturalSize : QSizeF(size));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Areas no record paints stay transparent.
    image.fill(Qt::transparent);
    {
        // The player's painter works on `image` until the player goes out of scope at the block's
        // end, before the image is returned.
        EmfPlayer player(&image, *header);
        // The sizes were all checked by readHeader, so each step lands on the next record's start,
        // ending exactly at fileBytes.
        for (quint64 at = header->headerBytes, number = 2;; ++number) {
            // The records ran out without an EOF record, which is refused even though everything
            // before it was drawn.
            if (at + 8 > header->fileBytes)
                return refusedPicture(whyNot, QStringLiteral("обрывается на байте %1: нет записи конца").arg(at));
            const Record record(bytes.data() + at, qFromLittleEndian<quint32>(bytes.data() + at + 4));
            // Anything after EOF is never played.
            if (record.type() == U_EMR_EOF)
                break;
            if (!player.play(record)) {
                return refusedPicture(
                    whyNot, player.overBudget()
                                ? QStringLiteral("слишком сложен: к записи %1 (байт %2) рисование превысило предел")
                                      .arg(number)
                                      .arg(at)
                                : QStringLiteral("повреждён в записи %1 (байт %2): тип %3, поля выходят за её размер")
                                      .arg(number)
                                      .arg(at)
                                      .arg(record.type()));
            }
            at += qFromLittleEndian<quint32>(bytes.data() + at + 4);
        }
    }
    return image;
}

} // namespace aos
