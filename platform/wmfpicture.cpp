/*
 * Renders a WMF metafile held in memory into a QImage, or refuses it with a reason in Russian.
 * renderWmf reads the headers, then layoutOf picks the logical window and the default pixel size,
 * either from the placeable header or from a first walk over the records with WindowFinder.
 * WmfPlayer then walks them again and paints each record through a QPainter whose world transform
 * maps the window onto the image. forEachRecord checks each record's size, and with
 * leastRecordSize its own counts, before either visitor sees it. Both passes keep an ObjectTable
 * that fills slots the same way, so a SELECTOBJECT index finds the same object in both, and the
 * drawing work is charged against a budget sized by the image.
 */
#include "platform/wmfpicture.h"

#include "platform/charsets.h"
#include "platform/dib.h"
#include "platform/metafiledrawing.h"
#include "platform/picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtEndian>

#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace aos {

namespace {

constexpr int kScreenSide = 2048; // a header-less extent above this is in 0.01 mm
// Caps the SAVEDC stack: a save past this depth is dropped, so a file that only ever saves cannot
// grow memory without bound.
constexpr qsizetype kDeepestSave = 1024;

// Coordinates in records are signed 16-bit little-endian values at any alignment, and this reads
// one of them.
qint16 readS16(const char *at)
{
    return qFromLittleEndian<qint16>(at);
}

// The COLORREF's fourth byte is not read, so every color comes out opaque.
QColor colorOf(const U_COLORREF &c)
{
    return QColor(c.Red, c.Green, c.Blue);
}

// The device-context state that SAVEDC copies and RESTOREDC brings back. Pen, brush and font are
// held by value, so deleting a selected object leaves them in effect.
struct DcState
{
    // A width of 0 gives a cosmetic pen: one pixel wide whatever the transform.
    QPen pen{QColor(Qt::black), 0};
    QBrush brush{Qt::white};
    metafile::TextStyle text;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
    QPointF windowOrigin;
    QSizeF windowExtent{1, 1};
    // No value means no clip. Once set, clipTo only narrows or cuts it, starting from the image
    // rectangle.
    std::optional<QRegion> clip; // in image pixels
};

struct Layout
{
    QSizeF size;          // of the image at 96 dpi, in pixels
    QPointF windowOrigin; // the logical rectangle mapped onto it
    // A zero extent is how layoutOf reports that nothing gave a size, and renderWmf refuses such a
    // picture.
    QSizeF windowExtent{0, 0};
    // A placeable header's bounds are the picture: the window the records set does not move
    // or scale it, so a drawing that runs outside that window is still shown whole, as
    // other viewers show it.
    bool placeable = false;
};

// The placeable header, when present, and the standard header.
struct Headers
{
    std::optional<U_WMRPLACEABLE> placeable;
    U_WMRHEADER header{};
    qsizetype recordsOffset = 0;
};

// Reads both headers through wmfheader_get, which returns their combined size. It refuses input
// too short for a standard header, a size that is zero, negative or past the bytes, and any type
// other than 1 or 2.
std::optional<Headers> readHeaders(QByteArrayView bytes)
{
    if (bytes.size() < U_SIZE_WMRHEADER)
        return std::nullopt;
    Headers headers;
    U_WMRPLACEABLE placeable{};
    const int size = wmfheader_get(bytes.data(), bytes.data() + bytes.size(), &placeable, &headers.header);
    if (size <= 0 || size > bytes.size())
        return std::nullopt;
    // The placeable header counts as present only when its key matches; otherwise the zeroed
    // struct is dropped.
    if (placeable.Key == 0x9AC6CDD7)
        headers.placeable = placeable;
    // The records start right after whichever headers were read.
    headers.recordsOffset = size;
    if (headers.header.iType != 1 && headers.header.iType != 2)
        return std::nullopt;
    // The header's file size is not trusted: some writers count the placeable header in it,
    // others do not. The records, each checked, and the end record tell a whole file.
    return headers;
}

// The size a record of `type` needs for what it says it holds; a smaller one is damaged.
// Only the counts and lengths of the record itself are read here.
qsizetype leastRecordSize(int type, const char *record, qsizetype size)
{
    constexpr qsizetype head = 6; // size and function
    // A field past the record reads as 0, leaving only the fixed part as the minimum. A record too
    // short even for that count fails the check in forEachRecord.
    const auto word = [&](qsizetype offset) -> qsizetype {
        return offset + 2 <= size ? qsizetype(qFromLittleEndian<quint16>(record + offset)) : 0;
    };
    const auto signedWord = [&](qsizetype offset) -> qsizetype {
        return offset + 2 <= size ? qsizetype(qFromLittleEndian<qint16>(record + offset)) : 0;
    };
    // Fixed-size records need the 6-byte head plus their parameters. MOVETO, for example, needs 6
    // + 4 = 10 bytes for its two coordinates.
    switch (type) {
    case U_WMR_SETMAPMODE:
    case U_WMR_SETBKMODE:
    case U_WMR_SETTEXTALIGN:
    case U_WMR_SETPOLYFILLMODE:
    case U_WMR_RESTOREDC:
    case U_WMR_SELECTOBJECT:
    case U_WMR_DELETEOBJECT:
        return head + 2;
    case U_WMR_SETBKCOLOR:
    case U_WMR_SETTEXTCOLOR:
    case U_WMR_SETWINDOWORG:
    case U_WMR_SETWINDOWEXT:
    case U_WMR_SETVIEWPORTEXT:
    case U_WMR_OFFSETWINDOWORG:
    case U_WMR_MOVETO:
    case U_WMR_LINETO:
    case U_WMR_DIBCREATEPATTERNBRUSH:
        return head + 4;
    case U_WMR_CREATEBRUSHINDIRECT:
    case U_WMR_SCALEWINDOWEXT:
        return head + 8;
    case U_WMR_CREATEPENINDIRECT:
        return head + 10;
    case U_WMR_INTERSECTCLIPRECT:
    case U_WMR_EXCLUDECLIPRECT:
    case U_WMR_RECTANGLE:
    case U_WMR_ELLIPSE:
        return head + 8;
    case U_WMR_ROUNDRECT:
    case U_WMR_PATBLT:
        return head + 12;
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD:
        return head + 16;
    case U_WMR_CREATEFONTINDIRECT:
        return head + 18;
    case U_WMR_DIBBITBLT:
        return head + 16;
    case U_WMR_DIBSTRETCHBLT:
        return head + 20;
    case U_WMR_STRETCHDIB:
        return head + 22;
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE:
        // A count, then 4 bytes per point: 3 points need 6 + 2 + 12 = 20 bytes.
        return head + 2 + 4 * word(head);
    case U_WMR_POLYPOLYGON: {
        const qsizetype polygons = word(head);
        qsizetype points = 0;
        // The per-polygon counts are summed only when the whole count array fits. Otherwise points
        // stays 0 and the array alone makes the minimum exceed the record. Polygons of 3 and 4
        // points need 6 + 2 + 4 + 28 = 40 bytes.
        if (head + 2 + 2 * polygons <= size) {
            for (qsizetype i = 0; i < polygons; ++i)
                points += word(head + 2 + 2 * i);
        }
        return head + 2 + 2 * polygons + 4 * points;
    }
    case U_WMR_TEXTOUT: {
        // The string is padded to an even length and followed by 4 bytes of coordinates. A length
        // of 5 needs 6 + 2 + 6 + 4 = 18 bytes.
        const qsizetype length = signedWord(head);
        // A negative length would send the getter before the record.
        return length < 0 ? size + 1 : head + 2 + (length + 1) / 2 * 2 + 4;
    }
    case U_WMR_EXTTEXTOUT: {
        // Coordinates, length and options take 8 bytes, and the rectangle adds 8 only when OPAQUE
        // or CLIPPED is set. The string is counted unpadded and the advance array not at all, so
        // play checks the advances itself. A length of 4 with a clip needs 6 + 8 + 8 + 4 = 26
        // bytes.
        const qsizetype length = signedWord(head + 4);
        const bool rect = word(head + 6) & (U_ETO_OPAQUE | U_ETO_CLIPPED);
        return length < 0 ? size + 1 : head + 8 + (rect ? 8 : 0) + length;
    }
    // Any other type only needs its 6-byte head here.
    default:
        return head;
    }
}

// Where and why a walk through the records stopped short of the end record.
struct Stop
{
    // Each kind has its own message in reasonFor. NoEnd carries number 0, and its offset is where
    // the bytes ran out.
    enum class Kind { BadSize, FieldsPastRecord, Refused, NoEnd };
    Kind kind = Kind::NoEnd;
    qsizetype number = 0; // of the record, from 1 after the headers
    qsizetype offset = 0; // of the record, in the file
};

// Calls `visit(type, record, recordSize)` for each record after the headers; false, with
// `stop` saying where, when a record is damaged, is refused by `visit` or runs past the end
// before the end-of-file record.
template<typename Visit>
bool forEachRecord(QByteArrayView bytes, qsizetype offset, Visit &&visit, Stop *stop = nullptr)
{
    const char *const limit = bytes.data() + bytes.size();
    const char *record = bytes.data() + offset;
    const auto stopped = [&](Stop::Kind kind, qsizetype number) {
        if (stop)
            *stop = Stop{kind, number, record - bytes.data()};
        return false;
    };
    for (qsizetype number = 1; record < limit; ++number) {
        // A declared size under the 6-byte head, zero included, or one past the buffer ends the
        // walk. Stepping by it would either repeat the same record or run off the buffer.
        const size_t size = U_WMRRECSAFE_get(record, limit);
        if (size < 6 || size > size_t(limit - record))
            return stopped(Stop::Kind::BadSize, number);
        const int type = U_WMRTYPE(record);
        // The end record finishes the walk without the minimum check, and any bytes after it are
        // never looked at.
        if (type == U_WMR_EOF)
            return true;
        // Every length and count a record gives is checked against its size before a getter
        // uses it: the getters trust them.
        if (qsizetype(size) < leastRecordSize(type, record, qsizetype(size)))
            return stopped(Stop::Kind::FieldsPastRecord, number);
        if (!visit(type, record, qsizetype(size)))
            return stopped(Stop::Kind::Refused, number);
        record += size;
    }
    // The loop only ends with record exactly at the limit, so the reported offset equals the
    // file's length.
    return stopped(Stop::Kind::NoEnd, 0);
}

// A refusal's reason in Russian, for the instructor's tools.
QString reasonFor(const Stop &stop, bool overBudget)
{
    // Every message but NoEnd's names the record's number and byte offset.
    const QString where = QStringLiteral("в записи %1 (байт %2)").arg(stop.number).arg(stop.offset);
    switch (stop.kind) {
    case Stop::Kind::BadSize:
        return QStringLiteral("повреждён %1: её размер не годится").arg(where);
    case Stop::Kind::FieldsPastRecord:
        return QStringLiteral("повреждён %1: поля выходят за её размер").arg(where);
    // A record the player refused is blamed on complexity when the budget ran out, and on damage
    // otherwise. The layout pass always passes false.
    case Stop::Kind::Refused:
        return overBudget ? QStringLiteral("слишком сложен: к записи %1 (байт %2) рисование превысило предел")
                                .arg(stop.number)
                                .arg(stop.offset)
                          : QStringLiteral("повреждён %1: она не читается").arg(where);
    case Stop::Kind::NoEnd:
        break;
    }
    return QStringLiteral("обрывается на байте %1: нет записи конца").arg(stop.offset);
}

// A metafile's object table: a new object takes the lowest free slot, a deleted one frees its.
class ObjectTable
{
public:
    // Every slot starts free, in order. The size is the object count from the standard header.
    explicit ObjectTable(int size)
        : m_objects(size_t(size))
    {
        for (int index = 0; index < size; ++index)
            m_freeSlots.insert(m_freeSlots.end(), uint16_t(index));
    }

    // Free slots 0 and 2 put the new object in 0. When none is free, the object is appended past
    // the declared size, up to 65535 entries in all; beyond that it is dropped, and selecting its
    // index finds nothing.
    void add(metafile::Object object)
    {
        if (!m_freeSlots.empty()) {
            m_objects[*m_freeSlots.begin()] = std::move(object);
            m_freeSlots.erase(m_freeSlots.begin());
        } else if (m_objects.size() < 65535) {
            m_objects.push_back(std::move(object));
        }
    }

    // Out-of-range and emptied slots give null, and the callers then do nothing.
    const metafile::Object *at(uint16_t index) const
    {
        return index < m_objects.size() && m_objects[index] ? &*m_objects[index] : nullptr;
    }

    // Deleting an empty or unknown index changes nothing. A freed slot, an appended one included,
    // is reused by the next add.
    void remove(uint16_t index)
    {
        if (index < m_objects.size() && m_objects[index]) {
            m_objects[index].reset();
            m_freeSlots.insert(index);
        }
    }

private:
    std::vector<std::optional<metafile::Object>> m_objects;
    std::set<uint16_t> m_freeSlots;
};

// CREATEFONTINDIRECT's font; what lies past the record's end is not read.
std::optional<metafile::Font> fontOf(const char *record, const char *end)
{
    // Reads the fixed font fields: height, escapement in tenths of a degree (900 becomes 90.0),
    // weight, the italic, underline and strike-out bytes, and the charset. The face name follows
    // at offset 18, up to 32 bytes, stopping at a NUL or the record's end, and is read as Latin-1.
    const char *data = nullptr;
    // A record whose fixed 18 bytes do not fit is refused as a whole, and so is one whose getter
    // fails.
    if (!U_WMRCREATEFONTINDIRECT_get(record, &data) || data + 18 > end)
        return std::nullopt;
    metafile::Font font;
    font.height = readS16(data);
    font.escapement = readS16(data + 4) / 10.0;
    font.weight = readS16(data + 8);
    font.italic = data[10];
    font.underline = data[11];
    font.strikeOut = data[12];
    font.charset = static_cast<unsigned char>(data[13]);
    const char *name = data + 18;
    const qsizetype room = std::min<qsizetype>(32, end - name);
    const qsizetype length = room > 0 ? qstrnlen(name, size_t(room)) : 0;
    font.family = QString::fromLatin1(name, length);
    return font;
}

// Whether a record of `type` adds an object to the table (which the players read or not).
bool createsObject(int type)
{
    // Both passes add a slot for every one of these, even those they ignore; otherwise later
    // indices would point at the wrong object.
    switch (type) {
    case U_WMR_CREATEPENINDIRECT:
    case U_WMR_CREATEBRUSHINDIRECT:
    case U_WMR_DIBCREATEPATTERNBRUSH:
    case U_WMR_CREATEFONTINDIRECT:
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
        return true;
    default:
        return false;
    }
}

// Converts a logical size to pixels at 96 dpi, with negative extents (flipped axes) giving
// positive sizes. For example, 2540 units at 2540 per inch give 96 px.
QSizeF pixels(QSizeF logical, double unitsPerInch)
{
    return QSizeF(std::abs(logical.width()) * 96.0 / unitsPerInch, std::abs(logical.height()) * 96.0 / unitsPerInch);
}

// What a metafile without a placeable header says of its window, and, for one that sets no
// window, the box of what it draws, text included: its font is followed through the object
// table to measure it.
class WindowFinder
{
public:
    explicit WindowFinder(int objectCount)
        : m_objects(objectCount)
    {
    }

    // Takes one record in; false when it is damaged.
    bool visit(int type, const char *record, qsizetype size);

    int mapMode = U_MM_TEXT;
    // Only the first window origin, window extent and viewport extent are kept, because visit
    // skips any later one.
    std::optional<QPointF> origin;
    std::optional<QSizeF> extent;
    std::optional<QSizeF> viewportExtent;
    // The bounding box of everything the records draw, in logical units. It stays empty until the
    // first shape or text.
    std::optional<QRectF> drawn;

private:
    void include(const QRectF &area)
    {
        const QRectF box = area.normalized(); // a point too, which QRectF::united() would skip
        drawn = !drawn
                    ? box
                    : QRectF(QPointF(std::min(drawn->left(), box.left()), std::min(drawn->top(), box.top())),
                             QPointF(std::max(drawn->right(), box.right()), std::max(drawn->bottom(), box.bottom())));
    }

    // Each point is 4 bytes, x then y, both signed 16-bit.
    void includePoints(const char *data, qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            include(QRectF(readS16(data + 4 * i), readS16(data + 4 * i + 2), 0, 0));
    }

    // The box follows the font and alignment selected so far, with the bytes decoded by the font's
    // charset.
    void includeText(U_POINT16 at, QByteArrayView bytes)
    {
        include(
            metafile::textBounds(charsets::decodeForCharset(m_text.font.charset, bytes), QPointF(at.x, at.y), m_text));
    }

    static QRectF rectOf(const U_RECT16 &r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

    ObjectTable m_objects;
    metafile::TextStyle m_text;
};

bool WindowFinder::visit(int type, const char *record, qsizetype size)
{
    const char *const end = record + size;
    U_POINT16 point{}, other{}, third{}, fourth{};
    U_RECT16 rect{};
    uint16_t value = 0;
    uint16_t count = 0;
    int16_t length = 0;
    uint32_t rop = 0;
    const char *data = nullptr;
    // Objects other than fonts become placeholders, since only a font affects the measured box. An
    // unreadable font fails the walk, as it does in play.
    if (createsObject(type)) {
        if (type != U_WMR_CREATEFONTINDIRECT)
            m_objects.add(metafile::Placeholder{});
        else if (const std::optional<metafile::Font> font = fontOf(record, end))
            m_objects.add(*font);
        else
            return false;
        return true;
    }
    switch (type) {
    case U_WMR_SETMAPMODE:
        if (U_WMRSETMAPMODE_get(record, &value))
            mapMode = value;
        break;
    case U_WMR_SETWINDOWORG:
        if (!origin && U_WMRSETWINDOWORG_get(record, &point))
            origin = QPointF(point.x, point.y);
        break;
    case U_WMR_SETWINDOWEXT:
        // A zero extent either way is skipped, since it could not scale the picture.
        if (!extent && U_WMRSETWINDOWEXT_get(record, &point) && point.x && point.y)
            extent = QSizeF(point.x, point.y);
        break;
    case U_WMR_SETVIEWPORTEXT:
        if (!viewportExtent && U_WMRSETVIEWPORTEXT_get(record, &point) && point.x && point.y)
            viewportExtent = QSizeF(point.x, point.y);
        break;
    case U_WMR_SELECTOBJECT:
        if (U_WMRSELECTOBJECT_get(record, &value)) {
            // Only a font changes anything here; selecting a pen or brush leaves the text style as
            // it is.
            if (const auto *object = m_objects.at(value); object && std::holds_alternative<metafile::Font>(*object))
                m_text.font = std::get<metafile::Font>(*object);
        }
        break;
    case U_WMR_DELETEOBJECT:
        if (U_WMRDELETEOBJECT_get(record, &value))
            m_objects.remove(value);
        break;
    case U_WMR_SETTEXTALIGN:
        if (U_WMRSETTEXTALIGN_get(record, &value))
            m_text.align = value;
        break;
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE:
        // The point array must lie inside the record, or the shape is left out of the box.
        if ((type == U_WMR_POLYGON ? U_WMRPOLYGON_get(record, &count, &data) : U_WMRPOLYLINE_get(record, &count, &data))
            && data + qsizetype(count) * 4 <= end)
            includePoints(data, count);
        break;
    case U_WMR_POLYPOLYGON: {
        const uint16_t *counts = nullptr;
        if (U_WMRPOLYPOLYGON_get(record, &count, &counts, &data) && counts && data) {
            // leastRecordSize has checked that the counts and their points fit.
            qsizetype points = 0;
            // The counts are summed again so that the points can be checked against the record's
            // end.
            for (int i = 0; i < count; ++i)
                points += qFromLittleEndian<quint16>(reinterpret_cast<const char *>(counts) + 2 * i);
            if (data + points * 4 <= end)
                includePoints(data, points);
        }
        break;
    }
    case U_WMR_MOVETO:
    case U_WMR_LINETO:
        if (type == U_WMR_MOVETO ? U_WMRMOVETO_get(record, &point) : U_WMRLINETO_get(record, &point))
            include(QRectF(point.x, point.y, 0, 0));
        break;
    case U_WMR_RECTANGLE:
    case U_WMR_ELLIPSE:
        if (type == U_WMR_RECTANGLE ? U_WMRRECTANGLE_get(record, &rect) : U_WMRELLIPSE_get(record, &rect))
            include(rectOf(rect));
        break;
    case U_WMR_ROUNDRECT: {
        int16_t width = 0, height = 0;
        if (U_WMRROUNDRECT_get(record, &width, &height, &rect))
            include(rectOf(rect));
        break;
    }
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD:
        if (type == U_WMR_ARC   ? U_WMRARC_get(record, &point, &other, &rect)
            : type == U_WMR_PIE ? U_WMRPIE_get(record, &point, &other, &rect)
                                : U_WMRCHORD_get(record, &point, &other, &rect))
            include(rectOf(rect));
        break;
    case U_WMR_TEXTOUT:
        // Only text of positive length that fits in the record is measured.
        if (U_WMRTEXTOUT_get(record, &point, &length, &data) && length > 0 && data + length <= end)
            includeText(point, QByteArrayView(data, length));
        break;
    case U_WMR_EXTTEXTOUT: {
        uint16_t options = 0;
        const int16_t *advances = nullptr;
        if (U_WMREXTTEXTOUT_get(record, &point, &length, &options, &data, &advances, &rect) && length > 0
            && data + length <= end)
            includeText(point, QByteArrayView(data, length));
        break;
    }
    case U_WMR_PATBLT:
        if (U_WMRPATBLT_get(record, &point, &other, &rop))
            include(QRectF(point.x, point.y, other.x, other.y));
        break;
    case U_WMR_DIBBITBLT:
        if (U_WMRDIBBITBLT_get(record, &point, &other, &third, &rop, &data))
            include(QRectF(point.x, point.y, other.x, other.y));
        break;
    case U_WMR_DIBSTRETCHBLT:
        if (U_WMRDIBSTRETCHBLT_get(record, &point, &other, &third, &fourth, &rop, &data))
            include(QRectF(point.x, point.y, other.x, other.y));
        break;
    case U_WMR_STRETCHDIB:
        if (U_WMRSTRETCHDIB_get(record, &point, &other, &third, &fourth, &value, &rop, &data))
            include(QRectF(point.x, point.y, other.x, other.y));
        break;
    default:
        break;
    }
    // Every record except an unreadable font is accepted, even when its getter fails.
    return true;
}

// Where the picture's logical window lies and how large it is drawn by default: an empty
// window when nothing tells; nothing, with `stop` saying where, for damaged records.
std::optional<Layout> layoutOf(QByteArrayView bytes, const Headers &headers, Stop &stop)
{
    Layout layout;
    // The placeable header's box is in Inch units per inch, with 0 taken as 1440. A box 2880 wide
    // at 1440 per inch gives 192 px.
    if (headers.placeable) {
        layout.placeable = true;
        const U_RECT16 box = headers.placeable->Dst;
        const double unitsPerInch = headers.placeable->Inch ? headers.placeable->Inch : 1440;
        layout.windowOrigin = QPointF(box.left, box.top);
        layout.windowExtent = QSizeF(box.right - box.left, box.bottom - box.top);
        layout.size = pixels(layout.windowExtent, unitsPerInch);
        return layout;
    }

    // No placeable header: the records tell what they draw on.
    WindowFinder finder(headers.header.nObjects);
    const bool whole = forEachRecord(
        bytes, headers.recordsOffset,
        [&finder](int type, const char *record, qsizetype size) { return finder.visit(type, record, size); }, &stop);
    if (!whole)
        return std::nullopt;

    // With no SETWINDOWORG the origin is (0, 0).
    layout.windowOrigin = finder.origin.value_or(QPointF());
    std::optional<QSizeF> extent = finder.extent;
    const std::optional<QRectF> &drawn = finder.drawn;
    if (!extent) {
        // Nothing drawn, or everything drawn at a single point, leaves the extent at zero, and
        // renderWmf then refuses the picture.
        if (!drawn || (drawn->width() == 0 && drawn->height() == 0))
            return layout; // nothing to size the picture by
        layout.windowOrigin = drawn->topLeft();
        // A horizontal line from (0, 5) to (100, 5) gives an extent of 100 by 1.
        extent = drawn->size().expandedTo(QSizeF(1, 1)); // a line across still has a height
    }
    layout.windowExtent = *extent;
    // The fixed map modes give units per inch. In LOMETRIC an extent of 1000 becomes 1000 × 96 /
    // 254 ≈ 378 px.
    switch (finder.mapMode) {
    case U_MM_LOMETRIC:
        layout.size = pixels(*extent, 254);
        break;
    case U_MM_HIMETRIC:
        layout.size = pixels(*extent, 2540);
        break;
    case U_MM_LOENGLISH:
        layout.size = pixels(*extent, 100);
        break;
    case U_MM_HIENGLISH:
        layout.size = pixels(*extent, 1000);
        break;
    case U_MM_TWIPS:
        layout.size = pixels(*extent, 1440);
        break;
    default:
        // In the other modes a viewport extent is taken as pixels at 96 dpi. Without one, an
        // extent over 2048 either way is read as 0.01 mm, so 21000 becomes about 794 px; a smaller
        // extent is read as pixels.
        if (finder.viewportExtent)
            layout.size = pixels(*finder.viewportExtent, 96);
        else if (std::abs(extent->width()) > kScreenSide || std::abs(extent->height()) > kScreenSide)
            layout.size = pixels(*extent, 2540);
        else
            layout.size = pixels(*extent, 96);
        break;
    }
    return layout;
}

class WmfPlayer
{
public:
    // The budget is sized by the image. A placeable header fixes the window, so play then skips
    // every window record.
    WmfPlayer(QImage *image, const Layout &layout, int objectCount)
        : m_painter(image)
        , m_imageRect(image->rect())
        , m_budget(image->size())
        , m_objects(objectCount)
        , m_windowFixed(layout.placeable)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_state.windowOrigin = layout.windowOrigin;
        m_state.windowExtent = layout.windowExtent;
        // The transform must be in place before the first record, since every coordinate is
        // logical.
        applyWindow();
    }

    // Plays one record; false when it is damaged or the drawing work runs over its budget.
    bool play(int type, const char *record, qsizetype size);
    bool overBudget() const { return m_budget.exceeded(); }

private:
    void setWindow(int type, const char *record);
    void applyWindow();
    void applyClip();
    void selectObject(uint16_t index);
    void restore(int16_t level);
    void clipTo(const QRectF &logical, bool exclude);

    QPolygonF polygonAt(const char *data, int count) const;
    void strokeAndFill(const QPainterPath &path);
    void drawArcShape(metafile::ArcKind kind, const U_RECT16 &rect, const U_POINT16 &start, const U_POINT16 &end);
    void drawText(QPointF at, QByteArrayView bytes, const int16_t *advances, uint16_t options, const U_RECT16 *rect);
    void drawBitmap(QByteArrayView dib, QRectF target, QRectF source, bool sourceGiven);

    QRectF rectOf(const U_RECT16 &r) const
    {
        return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
    }

    // Counts the image pixels a drawing record covers against the picture's budget.
    void charge(const QRectF &logical) { m_budget.charge(m_transform.mapRect(logical)); }

    QPainter m_painter;
    QRect m_imageRect;
    metafile::DrawingBudget m_budget;
    QTransform m_transform;
    DcState m_state;
    std::vector<DcState> m_saved;
    ObjectTable m_objects;
    bool m_windowFixed;
};

// Maps the window onto the whole image. A 200 px wide image over an extent of 1000 at origin 500
// gives sx = 0.2, and logical x = 500 lands on pixel 0. A negative extent flips that axis. The
// same transform serves painting, charging and clipping.
void WmfPlayer::applyWindow()
{
    const double sx = m_imageRect.width() / m_state.windowExtent.width();
    const double sy = m_imageRect.height() / m_state.windowExtent.height();
    m_transform = QTransform(sx, 0, 0, sy, -m_state.windowOrigin.x() * sx, -m_state.windowOrigin.y() * sy);
    m_painter.setWorldTransform(m_transform);
}

void WmfPlayer::applyClip()
{
    metafile::applyClip(m_painter, m_state.clip, m_transform);
}

// The rectangle is mapped to image pixels and rounded to whole ones, so a later window change does
// not move the clip. Without a clip, the image rectangle is the starting region. The new region's
// complexity is charged to the budget.
void WmfPlayer::clipTo(const QRectF &logical, bool exclude)
{
    const QRegion area(m_transform.mapRect(logical).toRect());
    const QRegion current = m_state.clip.value_or(QRegion(m_imageRect));
    m_state.clip = exclude ? current.subtracted(area) : current.intersected(area);
    m_budget.chargeClip(*m_state.clip);
    applyClip();
}

// An unknown or deleted index changes nothing. metafile::select copies the object's effect into
// the state's pen, brush or font.
void WmfPlayer::selectObject(uint16_t index)
{
    if (const metafile::Object *object = m_objects.at(index))
        metafile::select(*object, m_state.pen, m_state.brush, m_state.text.font);
}

// The painter's transform and clip are set again only when restoreSaved reports a restore, so they
// follow the restored state.
void WmfPlayer::restore(int16_t level)
{
    if (metafile::restoreSaved(m_saved, m_state, level)) {
        applyWindow();
        applyClip();
    }
}

// The caller must have checked that count × 4 bytes lie inside the record.
QPolygonF WmfPlayer::polygonAt(const char *data, int count) const
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPointF(readS16(data + 4 * i), readS16(data + 4 * i + 2));
    return polygon;
}

void WmfPlayer::strokeAndFill(const QPainterPath &path)
{
    // The path's bounding box is charged before painting, so an over-budget record still counts in
    // the stop.
    charge(path.boundingRect());
    m_painter.setPen(m_state.pen);
    m_painter.setBrush(m_state.brush);
    m_painter.drawPath(path);
}

void WmfPlayer::drawArcShape(metafile::ArcKind kind, const U_RECT16 &r, const U_POINT16 &start, const U_POINT16 &end)
{
    const QRectF box = rectOf(r);
    const QPainterPath path = metafile::arcPath(kind, box, QPointF(start.x, start.y), QPointF(end.x, end.y));
    // An empty arc path draws nothing and charges nothing.
    if (path.isEmpty())
        return;
    // An arc is only stroked, with no brush; a pie or chord is stroked and filled.
    if (kind == metafile::ArcKind::Arc) {
        charge(box);
        m_painter.setPen(m_state.pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(path);
    } else {
        strokeAndFill(path);
    }
}

void WmfPlayer::drawText(QPointF at, QByteArrayView bytes, const int16_t *advances, uint16_t options,
                         const U_RECT16 *rect)
{
    // The opaque rectangle is filled in the text background color before the text goes over it.
    if (rect && (options & U_ETO_OPAQUE))
        m_painter.fillRect(rectOf(*rect), m_state.text.background);
    metafile::TextRun run;
    run.text = charsets::decodeForCharset(m_state.text.font.charset, bytes);
    const bool updatePosition = m_state.text.align & U_TA_UPDATECP;
    // With UPDATECP set, the text starts at the current position instead of the record's point.
    // The origin is given in image pixels.
    run.origin = m_transform.map(updatePosition ? m_state.position : at);
    run.pixelsPerUnit = metafile::verticalScale(m_transform);
    // Advances are given per byte, so they are used only when decoding gave one character per
    // byte. Each is read with memcpy, since the array may be unaligned, and scaled by the
    // horizontal scale.
    if (advances && run.text.size() == bytes.size()) {
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            int16_t advance = 0;
            std::memcpy(&advance, advances + i, sizeof advance);
            run.advances.push_back(advance * std::abs(m_transform.m11()));
        }
    }
    if (rect && (options & U_ETO_CLIPPED))
        run.clip = m_transform.mapRect(rectOf(*rect));
    // The returned width is in pixels and is turned back into logical units to move the position.
    // With 40 px and m11 = 0.2, the position moves 200 units.
    const double width = metafile::drawText(m_painter, run, m_state.text, m_budget);
    if (updatePosition && m_transform.m11() != 0)
        m_state.position.rx() += width / m_transform.m11();
}

void WmfPlayer::drawBitmap(QByteArrayView dib, QRectF target, QRectF source, bool sourceGiven)
{
    // The target is charged even when the bitmap then fails to decode.
    charge(target.normalized());
    const QImage image = imageFromDib(dib);
    if (image.isNull())
        return;
    // A missing or empty source takes the whole image. Otherwise, in a 100-row image, source rows
    // 10 to 30 become rows 70 to 90 counted from the top.
    if (!sourceGiven || source.isEmpty()) {
        source = image.rect();
    } else if (image.height() > 0) {
        // Source rows count from the bottom of a bottom-up bitmap.
        source.moveTop(image.height() - source.bottom());
    }
    m_painter.drawImage(target.normalized(), image, source);
}

// The window records: where the logical window lies and how large it is.
void WmfPlayer::setWindow(int type, const char *record)
{
    U_POINT16 point{}, other{};
    switch (type) {
    case U_WMR_SETWINDOWORG:
        if (U_WMRSETWINDOWORG_get(record, &point)) {
            m_state.windowOrigin = QPointF(point.x, point.y);
            applyWindow();
        }
        break;
    case U_WMR_SETWINDOWEXT:
        // A zero extent either way is skipped, keeping the scale finite.
        if (U_WMRSETWINDOWEXT_get(record, &point) && point.x && point.y) {
            m_state.windowExtent = QSizeF(point.x, point.y);
            applyWindow();
        }
        break;
    case U_WMR_OFFSETWINDOWORG:
        if (U_WMROFFSETWINDOWORG_get(record, &point)) {
            m_state.windowOrigin += QPointF(point.x, point.y);
            applyWindow();
        }
        break;
    case U_WMR_SCALEWINDOWEXT:
        // The extent is scaled by other over point. An extent of 1000 with point.x 2 and other.x 1
        // becomes 500. Zero terms, and a result of zero, are skipped.
        if (U_WMRSCALEWINDOWEXT_get(record, &point, &other) && point.x && point.y && other.x && other.y) {
            const QSizeF scaled(m_state.windowExtent.width() * other.x / point.x,
                                m_state.windowExtent.height() * other.y / point.y);
            if (!scaled.isNull()) {
                m_state.windowExtent = scaled;
                applyWindow();
            }
        }
        break;
    default:
        break;
    }
}

bool WmfPlayer::play(int type, const char *record, qsizetype size)
{
    const char *const end = record + size;
    U_POINT16 point{}, other{}, third{}, fourth{};
    U_RECT16 rect{};
    U_COLORREF color{};
    uint16_t value = 0, count = 0, extra = 0;
    int16_t level = 0, width = 0, height = 0;
    uint32_t rop = 0;
    const char *data = nullptr;

    switch (type) {
    case U_WMR_SAVEDC:
        // A save past kDeepestSave is dropped. A later restore then simply finds fewer saved
        // states.
        if (qsizetype(m_saved.size()) < kDeepestSave)
            m_saved.push_back(m_state);
        break;
    case U_WMR_RESTOREDC:
        if (U_WMRRESTOREDC_get(record, &level))
            restore(level);
        break;
    case U_WMR_SETWINDOWORG:
    case U_WMR_SETWINDOWEXT:
    case U_WMR_OFFSETWINDOWORG:
    case U_WMR_SCALEWINDOWEXT:
        if (!m_windowFixed)
            setWindow(type, record);
        break;
    case U_WMR_SETBKCOLOR:
        if (U_WMRSETBKCOLOR_get(record, &color))
            m_state.text.background = colorOf(color);
        break;
    case U_WMR_SETBKMODE:
        if (U_WMRSETBKMODE_get(record, &value))
            m_state.text.opaque = value == U_OPAQUE;
        break;
    case U_WMR_SETTEXTCOLOR:
        if (U_WMRSETTEXTCOLOR_get(record, &color))
            m_state.text.color = colorOf(color);
        break;
    case U_WMR_SETTEXTALIGN:
        if (U_WMRSETTEXTALIGN_get(record, &value))
            m_state.text.align = value;
        break;
    case U_WMR_SETPOLYFILLMODE:
        if (U_WMRSETPOLYFILLMODE_get(record, &value))
            m_state.fillRule = value == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_WMR_CREATEPENINDIRECT: {
        U_PEN pen{};
        // An unreadable pen, brush or font fails the record, and with it the whole picture.
        if (!U_WMRCREATEPENINDIRECT_get(record, &pen))
            return false;
        m_objects.add(metafile::penOf(pen.Style, pen.Widthw[0], colorOf(pen.Color)));
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        // The brush struct is copied out only when it lies wholly inside the record.
        if (!U_WMRCREATEBRUSHINDIRECT_get(record, &data) || data + sizeof(U_WLOGBRUSH) > end)
            return false;
        U_WLOGBRUSH brush{};
        std::memcpy(&brush, data, sizeof brush);
        m_objects.add(metafile::brushOf(brush.Style, colorOf(brush.Color), brush.Hatch));
        break;
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        const char *bitmap16 = nullptr;
        if (!U_WMRDIBCREATEPATTERNBRUSH_get(record, &value, &extra, &bitmap16, &data))
            return false;
        // The pattern is the bitmap after the record's header. One that does not decode becomes a
        // gray brush, so the slot is still taken.
        const QImage pattern = data && data < end ? imageFromDib(QByteArrayView(data, end - data)) : QImage();
        m_objects.add(pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
        break;
    }
    case U_WMR_CREATEFONTINDIRECT: {
        std::optional<metafile::Font> font = fontOf(record, end);
        if (!font)
            return false;
        m_objects.add(std::move(*font));
        break;
    }
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION:
        // These objects are not drawn with, but each takes a slot, so later indices stay right.
        m_objects.add(metafile::Placeholder{});
        break;
    case U_WMR_SELECTOBJECT:
        if (U_WMRSELECTOBJECT_get(record, &value))
            selectObject(value);
        break;
    case U_WMR_DELETEOBJECT:
        if (U_WMRDELETEOBJECT_get(record, &value))
            m_objects.remove(value); // what is selected stays in effect: the state holds a copy
        break;
    case U_WMR_INTERSECTCLIPRECT:
    case U_WMR_EXCLUDECLIPRECT:
        if (type == U_WMR_INTERSECTCLIPRECT ? U_WMRINTERSECTCLIPRECT_get(record, &rect)
                                            : U_WMREXCLUDECLIPRECT_get(record, &rect))
            clipTo(rectOf(rect), type == U_WMR_EXCLUDECLIPRECT);
        break;
    case U_WMR_MOVETO:
        if (U_WMRMOVETO_get(record, &point))
            m_state.position = QPointF(point.x, point.y);
        break;
    case U_WMR_LINETO:
        if (U_WMRLINETO_get(record, &point)) {
            const QPointF to(point.x, point.y);
            m_painter.setPen(m_state.pen);
            // The line is drawn with the pen alone, then the current position moves to its end.
            m_painter.drawLine(m_state.position, to);
            m_state.position = to;
        }
        break;
    case U_WMR_POLYLINE:
    case U_WMR_POLYGON: {
        const bool ok = type == U_WMR_POLYGON ? U_WMRPOLYGON_get(record, &count, &data)
                                              : U_WMRPOLYLINE_get(record, &count, &data);
        // A point array running past the record fails the record rather than being cut short.
        if (!ok || data + qsizetype(count) * 4 > end)
            return false;
        const QPolygonF polygon = polygonAt(data, count);
        charge(polygon.boundingRect());
        m_painter.setPen(m_state.pen);
        if (type == U_WMR_POLYLINE) {
            m_painter.drawPolyline(polygon);
        } else {
            m_painter.setBrush(m_state.brush);
            m_painter.drawPolygon(polygon, m_state.fillRule);
        }
        break;
    }
    case U_WMR_POLYPOLYGON: {
        const uint16_t *counts = nullptr;
        if (!U_WMRPOLYPOLYGON_get(record, &count, &counts, &data) || !counts || !data)
            return false;
        const char *countBytes = reinterpret_cast<const char *>(counts);
        // The count array must fit before any count is read.
        if (countBytes + qsizetype(count) * 2 > end)
            return false;
        QPainterPath path;
        path.setFillRule(m_state.fillRule);
        const char *points = data;
        for (int i = 0; i < count; ++i) {
            const int n = qFromLittleEndian<quint16>(countBytes + 2 * i);
            // Each polygon's points are checked against the record's end before they are read.
            if (points + qsizetype(n) * 4 > end)
                return false;
            QPolygonF polygon = polygonAt(points, n);
            // Each polygon is closed, so the stroke also draws its last edge.
            if (!polygon.isEmpty() && polygon.first() != polygon.last())
                polygon << polygon.first();
            path.addPolygon(polygon);
            points += qsizetype(n) * 4;
        }
        strokeAndFill(path);
        break;
    }
    case U_WMR_RECTANGLE:
        if (U_WMRRECTANGLE_get(record, &rect)) {
            m_painter.setPen(m_state.pen);
            m_painter.setBrush(m_state.brush);
            charge(rectOf(rect));
            m_painter.drawRect(rectOf(rect));
        }
        break;
    case U_WMR_ROUNDRECT:
        if (U_WMRROUNDRECT_get(record, &width, &height, &rect)) {
            m_painter.setPen(m_state.pen);
            m_painter.setBrush(m_state.brush);
            charge(rectOf(rect));
            // The record gives the corner ellipse's width and height, and the radii are half of
            // those.
            m_painter.drawRoundedRect(rectOf(rect), std::abs(width) / 2.0, std::abs(height) / 2.0);
        }
        break;
    case U_WMR_ELLIPSE:
        if (U_WMRELLIPSE_get(record, &rect)) {
            m_painter.setPen(m_state.pen);
            m_painter.setBrush(m_state.brush);
            charge(rectOf(rect));
            m_painter.drawEllipse(rectOf(rect));
        }
        break;
    case U_WMR_ARC:
        if (U_WMRARC_get(record, &point, &other, &rect))
            drawArcShape(metafile::ArcKind::Arc, rect, point, other);
        break;
    case U_WMR_PIE:
        if (U_WMRPIE_get(record, &point, &other, &rect))
            drawArcShape(metafile::ArcKind::Pie, rect, point, other);
        break;
    case U_WMR_CHORD:
        if (U_WMRCHORD_get(record, &point, &other, &rect))
            drawArcShape(metafile::ArcKind::Chord, rect, point, other);
        break;
    case U_WMR_TEXTOUT: {
        int16_t length = 0;
        if (!U_WMRTEXTOUT_get(record, &point, &length, &data) || length < 0 || data + length > end)
            return false;
        drawText(QPointF(point.x, point.y), QByteArrayView(data, length), nullptr, 0, nullptr);
        break;
    }
    case U_WMR_EXTTEXTOUT: {
        int16_t length = 0;
        uint16_t options = 0;
        const int16_t *advances = nullptr;
        if (!U_WMREXTTEXTOUT_get(record, &point, &length, &options, &data, &advances, &rect) || length < 0
            || data + length > end)
            return false;
        // An advance array that would run past the record is dropped, and the text is still drawn
        // with its own spacing.
        if (advances && reinterpret_cast<const char *>(advances + length) > end)
            advances = nullptr;
        // The record holds a rectangle only when one of these options is set, so none is passed
        // otherwise.
        const bool hasRect = options & (U_ETO_OPAQUE | U_ETO_CLIPPED);
        drawText(QPointF(point.x, point.y), QByteArrayView(data, length), advances, options, hasRect ? &rect : nullptr);
        break;
    }
    case U_WMR_STRETCHDIB:
        if (U_WMRSTRETCHDIB_get(record, &point, &other, &third, &fourth, &value, &rop, &data) && data && data < end)
            drawBitmap(QByteArrayView(data, end - data), QRectF(point.x, point.y, other.x, other.y),
                       QRectF(third.x, third.y, fourth.x, fourth.y), true);
        break;
    case U_WMR_DIBSTRETCHBLT:
        if (!U_WMRDIBSTRETCHBLT_get(record, &point, &other, &third, &fourth, &rop, &data))
            break;
        // With no bitmap data, or a raster operation that does not use a source, the destination
        // is painted by blitWithoutSource with the current brush.
        if (data && data < end && metafile::usesSource(rop))
            drawBitmap(QByteArrayView(data, end - data), QRectF(point.x, point.y, other.x, other.y),
                       QRectF(third.x, third.y, fourth.x, fourth.y), true);
        else
            metafile::blitWithoutSource(m_painter, QRectF(point.x, point.y, other.x, other.y), m_state.brush, rop,
                                        m_budget);
        break;
    case U_WMR_DIBBITBLT:
        if (!U_WMRDIBBITBLT_get(record, &point, &other, &third, &rop, &data))
            break;
        if (data && data < end && metafile::usesSource(rop))
            drawBitmap(QByteArrayView(data, end - data), QRectF(point.x, point.y, other.x, other.y),
                       QRectF(third.x, third.y, other.x, other.y), true);
        else
            metafile::blitWithoutSource(m_painter, QRectF(point.x, point.y, other.x, other.y), m_state.brush, rop,
                                        m_budget);
        break;
    case U_WMR_PATBLT:
        if (U_WMRPATBLT_get(record, &point, &other, &rop))
            metafile::blitWithoutSource(m_painter, QRectF(point.x, point.y, other.x, other.y), m_state.brush, rop,
                                        m_budget);
        break;
    default:
        break; // drawing modes, palettes, escapes and the like change nothing we draw
    }
    // Once the budget is exceeded, every record returns false, and the walk stops at the first of
    // them.
    return !m_budget.exceeded();
}

} // namespace

QImage renderWmf(QByteArrayView bytes, QSize size, QString *whyNot)
{
    const std::optional<Headers> headers = readHeaders(bytes);
    if (!headers)
        return refusedPicture(whyNot, QStringLiteral("не метафайл WMF: заголовок не читается"));
    Stop stop;
    // This first pass also checks every record, so a damaged file is refused before any pixel is
    // drawn.
    std::optional<Layout> layout = layoutOf(bytes, *headers, stop);
    if (!layout)
        return refusedPicture(whyNot, reasonFor(stop, false));
    if (layout->windowExtent.width() == 0 || layout->windowExtent.height() == 0) {
        return refusedPicture(
            whyNot, layout->placeable ? QStringLiteral("размер рисунка не задан: рамка в заголовке пуста")
                                      : QStringLiteral("размер рисунка не задан: нет ни рамки, ни окна, ни рисования"));
    }
    // An empty requested size falls back to the layout's size at 96 dpi.
    const QSize imageSize = metafile::fittedSize(size.isEmpty() ? layout->size : QSizeF(size));

    // The image starts transparent, so anything the records leave undrawn stays clear.
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The player lives in its own scope so that its QPainter finishes with the image before
        // the image is returned.
        WmfPlayer player(&image, *layout, headers->header.nObjects);
        const bool whole = forEachRecord(
            bytes, headers->recordsOffset,
            [&player](int type, const char *record, qsizetype recordSize) {
                return player.play(type, record, recordSize);
            },
            &stop);
        // A walk that stops short discards the partly drawn image and returns the refusal instead.
        if (!whole)
            return refusedPicture(whyNot, reasonFor(stop, player.overBudget()));
    }
    return image;
}

} // namespace aos
