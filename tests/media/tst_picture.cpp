/*
 * Tests loadPicture, renderEmf, renderWmf, drawsNothing and showPicture on fixture files written
 * by other programs, and on metafiles and bitmaps built byte by byte. The helpers at the top write
 * little-endian records. wmfRecord and craftedWmf lay out a placeable header, the standard header
 * and 16-bit records. emfRecord and craftedEmf lay out a 108-byte header record and 32-bit
 * records. bmpInfo and craftedBmp build a BMP header of any length. Images are compared at sample
 * points, loosely through nearly() or exactly. Every refusal must be an AppError reading "Cannot
 * open file" plus the name, while a PictureRefused reason or a whyNot string says more.
 */
#include "platform/apperror.h"
#include "platform/emfpicture.h"
#include "platform/picture.h"
#include "platform/wmfpicture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "widgets/picturebox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>

using namespace aos;
using aos::test::WorkingDirectory;

namespace {

// A file of tests/fixtures/: by its bare name one of pictures/.
QByteArray fixture(const QString &name)
{
    // A name containing '/' is taken relative to the fixtures folder. qFatal stops the whole run
    // when a fixture is missing, not just one test.
    QFile file(QStringLiteral(AOS_FIXTURES_DIR "/") + (name.contains(u'/') ? name : "pictures/" + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

using Pixels = QList<QPair<QPoint, QColor>>;

// A metafile record: its function number and 16-bit parameters.
QByteArray wmfRecord(quint16 function, const QList<qint16> &parameters)
{
    // The size in words counts the two size words and the function word, hence 3 plus the
    // parameters. For example, wmfRecord(0x0521, {-32768}) is 4 words, 8 bytes. Negative
    // parameters keep their bit pattern through the quint16 cast.
    QByteArray record;
    const auto put16 = [&record](quint16 value) {
        record += char(value & 0xff);
        record += char(value >> 8);
    };
    const quint32 words = 3 + quint32(parameters.size());
    put16(quint16(words & 0xffff));
    put16(quint16(words >> 16));
    put16(function);
    for (const qint16 parameter : parameters)
        put16(quint16(parameter));
    return record;
}

// A placeable metafile of `width` × `height` units at 96 per inch, made of `records`.
QByteArray craftedWmf(qint16 width, qint16 height, const QByteArray &records, quint16 objects = 0)
{
    QByteArray file;
    const auto put16 = [&file](quint16 value) {
        file += char(value & 0xff);
        file += char(value >> 8);
    };
    // Ten placeable words, giving bounds from 0,0 to width,height, followed by their XOR as the
    // checksum: 22 bytes in all, the length that mid(22) strips from valve.wmf below.
    const QList<quint16> placeable{0xCDD7, 0x9AC6, 0, 0, 0, quint16(width), quint16(height), 96, 0, 0};
    quint16 checksum = 0;
    for (const quint16 word : placeable) {
        put16(word);
        checksum ^= word;
    }
    put16(checksum);
    // The body opens with a record giving height and width and closes with an empty end record. A
    // record placed first in records is therefore record 2, at byte 22 + 18 + 10 = 50.
    const QByteArray body = wmfRecord(0x020C, {height, width}) + records + wmfRecord(0x0000, {});
    // The standard header is 9 words, and its size field counts that header plus the body, in
    // words.
    const quint32 words = 9 + quint32(body.size() / 2);
    for (const quint16 word : {quint16(1), quint16(9), quint16(0x0300), quint16(words & 0xffff), quint16(words >> 16),
                               objects, quint16(0xffff), quint16(0), quint16(0)})
        put16(word);
    return file + body;
}

// An EMF record: its type and 32-bit parameters, then `tail` padded to whole words.
QByteArray emfRecord(quint32 type, const QList<qint32> &parameters, QByteArray tail = {})
{
    // Pads tail to a multiple of 4: a 5-byte tail gains 3 zeros, while a 4-byte or empty tail
    // gains none.
    tail.append(QByteArray((4 - tail.size() % 4) % 4, '\0'));
    QByteArray record;
    const auto put32 = [&record](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            record += char((value >> shift) & 0xff);
    };
    put32(type);
    // The size counts the type and size words, the parameters and the padded tail, so
    // emfRecord(37, {1}) is 12 bytes.
    put32(quint32(8 + 4 * parameters.size() + tail.size()));
    for (const qint32 parameter : parameters)
        put32(quint32(parameter));
    return record + tail;
}

qint32 floatWord(float value)
{
    // Passes a float's bit pattern through a 32-bit parameter unchanged.
    return std::bit_cast<qint32>(value);
}

// An enhanced metafile whose frame is `side` pixels square at 96 dpi, made of `records`
// and, unless `ended` is false, the end record.
QByteArray craftedEmf(const QByteArray &records, int side = 96, bool ended = true)
{
    // The frame in 0.01 mm for side pixels at 96 per inch: side 96 gives 2540, and side 4096 gives
    // 108373.
    const qint32 frame = qint32(std::lround(side * 2540.0 / 96));
    const QByteArray body = records + (ended ? emfRecord(14, {0, 16, 0}) : QByteArray());
    QList<qint32> header{0, 0, side - 1, side - 1, // bounds, device pixels
                         0, 0, frame,    frame};   // frame, 0.01 mm
    // The header has 25 parameters, so with its type and size it is a 108-byte record. The
    // total-size field is 108 plus the body, and the first body record starts at byte 108, as the
    // refusal messages below expect.
    header << 0x464D4520 << 0x10000 << qint32(108 + body.size()) << 0 << 16 /* objects */ << 0 << 0 << 0 << 960 << 960
           << 254 << 254                       // reference device: 96 dpi
           << 0 << 0 << 0 << 254000 << 254000; // and its size in micrometres
    return emfRecord(1, header) + body;
}

// Red fill, no outline.
QByteArray redBrushWithoutPen()
{
    // The three records take 24 + 12 + 12 = 48 bytes, so a file made of them alone ends at byte
    // 156.
    return emfRecord(39, {1, 0, 0x0000FF, 0}) + emfRecord(37, {1}) + emfRecord(37, {qint32(0x80000008)});
}

// A BITBLT of the whole 96-pixel frame with no source bitmap, as charts end with one.
QByteArray emfBlitWithoutSource(quint32 rop)
{
    const qint32 one = floatWord(1);
    // 23 parameters make a 100-byte record.
    return emfRecord(76, {0, 0, 95, 95, 0, 0, 96, 96, qint32(rop), 0, 0, one, 0, 0, one, 0, 0, 0, 0, 0, 0, 0, 0});
}

// Whether `actual` is `expected` but for antialiasing and rounding of its colour; a
// transparent pixel may hold any colour.
bool nearly(const QColor &actual, const QColor &expected)
{
    // A transparent expected pixel matches any pixel with alpha 0. Otherwise each channel may
    // differ by up to 8, but alpha must be equal.
    if (expected.alpha() == 0)
        return actual.alpha() == 0;
    return std::abs(actual.red() - expected.red()) <= 8 && std::abs(actual.green() - expected.green()) <= 8
           && std::abs(actual.blue() - expected.blue()) <= 8 && actual.alpha() == expected.alpha();
}

void comparePixels(const QImage &picture, const Pixels &pixels)
{
    // On a mismatch, QVERIFY2 returns from this helper only; the test is marked failed, but the
    // caller carries on.
    for (const auto &[point, expected] : pixels) {
        const QColor actual = picture.pixelColor(point);
        QVERIFY2(nearly(actual, expected),
                 qPrintable(QStringLiteral("(%1,%2) is %3, not %4")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb))));
    }
}

// Little-endian, the order BMP and both metafile formats use; put32 writes the low half first.
void put16(QByteArray &bytes, quint32 value)
{
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
}

void put32(QByteArray &bytes, quint32 value)
{
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// An info header of `size` bytes, laid out as BMP writers lay out each version: an OS/2 2.x
// header stops after any field, a 52- or 56-byte one carries the bit-field masks itself.
QByteArray bmpInfo(quint32 size, qint32 width, qint32 height, quint16 bits, quint32 compression = 0,
                   quint32 coloursUsed = 0, const QList<quint32> &masks = {})
{
    // Always writes 40 bytes: size, width, height, one plane, bits and six 32-bit fields. It then
    // adds masks only for the lengths that hold them, and resize pads with zeros or cuts. Size 64
    // gets 24 zero bytes, and size 16 keeps only size, width, height, planes and bits.
    QByteArray info;
    put32(info, size);
    put32(info, quint32(width));
    put32(info, quint32(height));
    put16(info, 1);
    put16(info, bits);
    for (const quint32 field : {compression, 0u, 2835u, 2835u, coloursUsed, 0u})
        put32(info, field);
    if (size == 52 || size == 56 || size >= 108) {
        for (const quint32 mask : masks)
            put32(info, mask);
    }
    info.resize(size, '\0');
    return info;
}

// A BMP file: its 14-byte header, then `info`, `between` (masks and colours), the pixels.
QByteArray craftedBmp(const QByteArray &info, const QByteArray &between, const QByteArray &pixels)
{
    QByteArray file("BM");
    // The pixels start after the 14-byte file header, the info header and between. With a 40-byte
    // header and nothing between, that is byte 54.
    const quint32 offset = quint32(14 + info.size() + between.size());
    put32(file, offset + quint32(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + between + pixels;
}

// The 4 × 2 picture of the bitmap variants (fixtures/pictures/variants): red, red, blue, blue
// over green, green, white, white.
const Pixels kVariantPicture{{{0, 0}, QColor(255, 0, 0)},
                             {{3, 0}, QColor(0, 0, 255)},
                             {{0, 1}, QColor(0, 160, 0)},
                             {{2, 1}, QColor(255, 255, 255)}};

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsPicturesWrittenByOtherPrograms_data();
    void loadsPicturesWrittenByOtherPrograms();
    void showsTheBitmapVariantsOtherProgramsWrite_data();
    void showsTheBitmapVariantsOtherProgramsWrite();
    void showsTheIconImageWhateverItsDirectorySays();
    void tellsAPictureThatDrawsNothing();
    void choosesTheFormatByExtensionInAnyCase();
    void sizesAWmfWithoutPlaceableHeaderFromItsWindow();
    void reportsFilesItCannotLoad_data();
    void reportsFilesItCannotLoad();
    void survivesDamagedMetafiles_data();
    void survivesDamagedMetafiles();
    void showsThePictureUnscaledFromTheTopLeftCorner();
    void withstandsCraftedMetafiles_data();
    void withstandsCraftedMetafiles();
    void playsEmfRecordsAsTheirMappingSays_data();
    void playsEmfRecordsAsTheirMappingSays();
    void withstandsTheHostileFixtures_data();
    void withstandsTheHostileFixtures();
    void readsOnlyTheHeaderFieldsTheHeaderHolds();
    void playsBlockTransfersWithoutASource_data();
    void playsBlockTransfersWithoutASource();
    void scalesAPictureLargerThanTheLimitDownWhole();
    void sizesAWmfWithoutWindowByWhatItDraws();
    void showsAPlaceableWmfAsItsBoundsSay();
    void tellsWhyItRefusesAMetafile_data();
    void tellsWhyItRefusesAMetafile();
};

void TestPicture::loadsPicturesWrittenByOtherPrograms_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Pixels>("pixels");

    // The valve drawing: a 12 × 4 cm page with a white box from 0.2 cm, a green valve body
    // whose left half lies around (2.3 cm, 2.5 cm) and a red wheel centred at (3.5 cm, 1 cm).
    const Pixels valve = {{{87, 94}, QColor(0, 160, 0)},
                          {{132, 38}, QColor(255, 0, 0)},
                          {{300, 20}, QColor(Qt::white)},
                          {{2, 2}, QColor(Qt::transparent)}};
    // A 12 × 4 cm page at 96 per inch is 453.5 × 151.2 pixels, shown as 454 × 151. The sample
    // points follow the same scale: 3.5 cm is about 132 pixels and 1 cm about 38.
    QTest::newRow("wmf by LibreOffice Draw") << "valve.wmf" << QSize(454, 151) << valve;
    QTest::newRow("emf by LibreOffice Draw") << "valve.emf" << QSize(454, 151) << valve;

    // The same drawing from Inkscape's SVG: navy pipe, green valve body, red wheel, white box.
    const Pixels inkscape = {{{100, 75}, QColor(0, 0, 128)},
                             {{195, 60}, QColor(0, 160, 0)},
                             {{227, 38}, QColor(255, 0, 0)},
                             {{100, 30}, QColor(Qt::white)}};
    QTest::newRow("wmf by Inkscape") << "valve-inkscape.wmf" << QSize(453, 151) << inkscape;
    // The Inkscape files come out a few pixels away from 454 wide, so each row keeps its own size.
    QTest::newRow("emf by Inkscape") << "valve-inkscape.emf" << QSize(457, 151) << inkscape;

    const Pixels marks = {{{5, 5}, QColor(255, 0, 0)}, {{30, 20}, QColor(0, 0, 255)}, {{35, 5}, QColor(Qt::white)}};
    QTest::newRow("24-bit bmp") << "mark24.bmp" << QSize(40, 30) << marks;
    QTest::newRow("4-bit paletted bmp") << "mark8.bmp" << QSize(40, 30) << marks;
    QTest::newRow("ico, first of two images")
        << "mark.ico" << QSize(32, 32) << Pixels{{{16, 16}, QColor(0, 160, 0)}, {{0, 0}, QColor(Qt::transparent)}};
}

void TestPicture::loadsPicturesWrittenByOtherPrograms()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(Pixels, pixels);

    WorkingDirectory directory;
    directory.write(file, fixture(file));
    // loadPicture takes a name relative to the working directory, so each fixture is copied there
    // first.
    const QImage picture = loadPicture(file);
    QCOMPARE(picture.size(), size);
    comparePixels(picture, pixels);
}

// The forms image libraries, editors and the BMP test suites write beside the common ones.
void TestPicture::showsTheBitmapVariantsOtherProgramsWrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Pixels>("pixels");

    // The same four points plus a transparent (3, 1), for the files that carry an alpha channel.
    const Pixels withClearCorner = Pixels(kVariantPicture) << qMakePair(QPoint(3, 1), QColor(Qt::transparent));
    QTest::newRow("52-byte BITMAPV2INFOHEADER, masks in an unusual order") << "v2-header-52.bmp" << kVariantPicture;
    QTest::newRow("56-byte BITMAPV3INFOHEADER with an alpha mask") << "v3-header-56-alpha.bmp" << withClearCorner;
    QTest::newRow("56-byte header, paletted") << "v3-header-56-paletted.bmp" << kVariantPicture;
    QTest::newRow("2 bits a pixel") << "two-bit.bmp" << kVariantPicture;
    QTest::newRow("2 bits a pixel, colours used 0") << "two-bit-colours-used-0.bmp" << kVariantPicture;
    QTest::newRow("OS/2 2.x header of 16 bytes") << "os2-header-16.bmp" << kVariantPicture;
    QTest::newRow("OS/2 2.x header of 64 bytes") << "os2-header-64.bmp" << kVariantPicture;
    QTest::newRow("300 colours for 8 bits") << "palette-of-300.bmp" << kVariantPicture;
    QTest::newRow("alpha bit fields after a 40-byte header") << "alpha-bit-fields.bmp" << withClearCorner;
}

// The forms image libraries, editors and the BMP test suites write beside the common ones.
void TestPicture::showsTheBitmapVariantsOtherProgramsWrite()
{
    QFETCH(QString, file);
    QFETCH(Pixels, pixels);

    WorkingDirectory directory;
    // The name contains '/', so fixture reads it from the fixtures folder's pictures/variants/ as
    // given.
    directory.write(file, fixture("pictures/variants/" + file));
    const QImage picture = loadPicture(file);
    QCOMPARE(picture.size(), QSize(4, 2));
    comparePixels(picture, pixels);
}

// Icon editors and converters leave directory entries that disagree with the bitmap they
// describe: a size, a colour count or a length of another picture.
void TestPicture::showsTheIconImageWhateverItsDirectorySays()
{
    QByteArray icon = fixture("mark.ico");
    QCOMPARE(icon[6], char(32)); // the first entry: 32 × 32
    // The first directory entry starts at byte 6, after the 6-byte icon header. It is changed to
    // claim 48 × 16 pixels, 4 colours, 8 bits and 16 bytes, yet the 32 × 32 image must still be
    // shown.
    icon[6] = char(48);
    icon[7] = char(16);
    icon[8] = char(4);                                // colours
    icon.replace(12, 2, QByteArray("\x08\0", 2));     // bits a pixel
    icon.replace(14, 4, QByteArray("\x10\0\0\0", 4)); // bytes of the picture
    WorkingDirectory directory;
    directory.write("disagreeing.ico", icon);
    const QImage picture = loadPicture("disagreeing.ico");
    QCOMPARE(picture.size(), QSize(32, 32));
    comparePixels(picture, {{{16, 16}, QColor(0, 160, 0)}, {{0, 0}, QColor(Qt::transparent)}});
}

void TestPicture::tellsAPictureThatDrawsNothing()
{
    // Pixels count only where they can be seen: a colour at alpha 0 is nothing, and an all-white
    // image is nothing. A single pixel of 254, 255, 255 is not, so the white test is exact.
    QImage transparent(8, 8, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    transparent.setPixel(3, 3, qRgba(255, 0, 0, 0)); // a colour no one sees
    QVERIFY(drawsNothing(transparent));
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(drawsNothing(white));
    white.setPixel(7, 7, qRgb(254, 255, 255));
    QVERIFY(!drawsNothing(white));
    WorkingDirectory directory;
    directory.write("valve.emf", fixture("valve.emf"));
    QVERIFY(!drawsNothing(loadPicture("valve.emf")));
}

void TestPicture::choosesTheFormatByExtensionInAnyCase()
{
    WorkingDirectory directory;
    // Upper-case and mixed-case extensions must choose the same loaders as lower case.
    directory.write("VALVE.WMF", fixture("valve.wmf"));
    directory.write("Valve.Emf", fixture("valve.emf"));
    directory.write("MARK.BMP", fixture("mark24.bmp"));
    QCOMPARE(loadPicture("VALVE.WMF").size(), QSize(454, 151));
    QCOMPARE(loadPicture("Valve.Emf").size(), QSize(454, 151));
    QCOMPARE(loadPicture("MARK.BMP").size(), QSize(40, 30));
}

// Without the placeable header the window extent (12000 × 4000) is larger than any screen,
// so it is read as 0.01 mm, as clipboard and rich-text metafiles use it.
void TestPicture::sizesAWmfWithoutPlaceableHeaderFromItsWindow()
{
    WorkingDirectory directory;
    // mid(22) drops the 22-byte placeable header, laid out as in craftedWmf, and leaves the
    // standard header first.
    directory.write("bare.wmf", fixture("valve.wmf").mid(22));
    const QImage picture = loadPicture("bare.wmf");
    QCOMPARE(picture.size(), QSize(454, 151));
    QCOMPARE(picture.pixelColor(132, 38), QColor(255, 0, 0));
}

void TestPicture::reportsFilesItCannotLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // null: the file does not exist
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // what the refusal says for the instructor; empty: not checked

    const QByteArray wmf = fixture("valve.wmf");
    const QByteArray emf = fixture("valve.emf");
    const QByteArray bmp = fixture("mark24.bmp");
    const QByteArray ico = fixture("mark.ico");
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/"
        "iZk9HQAAAABJRU5ErkJggg==");
    // Rows made by refused expect the generic message for that file and check the reason as a
    // substring.
    const auto refused = [](const char *name, const QString &file, const QByteArray &content, const QString &reason) {
        QTest::newRow(name) << file << content << "Cannot open file " + file << reason;
    };
    // A null QByteArray writes no file, so this row and the next test an absent file.
    QTest::newRow("missing") << "absent.bmp" << QByteArray() << "Cannot open file absent.bmp" << QString();
    QTest::newRow("missing in a folder") << "pic/absent.wmf" << QByteArray() << "Cannot open file pic/absent.wmf"
                                         << QString();
    // The extension is quoted in the message as written. A name without a dot gives "(.)".
    QTest::newRow("unknown extension") << "photo.gif" << QByteArray("GIF89a") << "Unknown picture file extension (.gif)"
                                       << QString();
    QTest::newRow("extension case kept") << "photo.JPG" << QByteArray("x") << "Unknown picture file extension (.JPG)"
                                         << QString();
    QTest::newRow("no extension") << "picture" << QByteArray("x") << "Unknown picture file extension (.)" << QString();
    // QByteArray("") is empty but not null, so an empty file is written here.
    QTest::newRow("empty bmp") << "e.bmp" << QByteArray("") << "Cannot open file e.bmp" << QString();
    QTest::newRow("truncated bmp") << "t.bmp" << bmp.left(bmp.size() / 2) << "Cannot open file t.bmp" << QString();
    QTest::newRow("truncated ico") << "t.ico" << ico.left(30) << "Cannot open file t.ico" << QString();
    QTest::newRow("truncated wmf") << "t.wmf" << wmf.left(wmf.size() / 2) << "Cannot open file t.wmf" << QString();
    QTest::newRow("wmf header only") << "h.wmf" << wmf.left(40) << "Cannot open file h.wmf" << QString();
    QTest::newRow("truncated emf") << "t.emf" << emf.left(emf.size() / 2) << "Cannot open file t.emf" << QString();
    QTest::newRow("emf of 7 bytes") << "s.emf" << emf.left(7) << "Cannot open file s.emf" << QString();
    QTest::newRow("text named wmf") << "x.wmf" << QByteArray("not a metafile at all") << "Cannot open file x.wmf"
                                    << QString();
    QTest::newRow("bmp named emf") << "x.emf" << bmp << "Cannot open file x.emf" << QString();

    // The variants it refuses, each named for the instructor.
    refused("JPEG inside", "j.bmp", craftedBmp(bmpInfo(124, 4, 2, 0, 4), {}, "\xFF\xD8\xFF\xE0"),
            "не поддерживается: картинка JPEG внутри BMP");
    refused("PNG inside", "p.bmp", craftedBmp(bmpInfo(124, 1, 1, 0, 5), {}, png),
            "не поддерживается: картинка PNG внутри BMP");
    refused("RLE24 of OS/2", "r.bmp", craftedBmp(bmpInfo(64, 4, 2, 24, 4), {}, "\x04\x00"),
            "не поддерживается: сжатие RLE24 (OS/2)");
    refused("Huffman 1D of OS/2", "h.bmp", craftedBmp(bmpInfo(64, 4, 2, 1, 3), QByteArray(8, '\0'), "\0"),
            "не поддерживается: сжатие Huffman 1D (OS/2)");
    refused("64 bits a pixel", "w.bmp", craftedBmp(bmpInfo(40, 1, 1, 64), {}, QByteArray(8, '\0')),
            "не поддерживается: 64 бита на точку");
    // 66 is not a length any header version has.
    refused("header of no version", "v.bmp", craftedBmp(bmpInfo(66, 4, 2, 8), QByteArray(16, '\0'), "\0"),
            "заголовок картинки длиной 66 байт не бывает");
    // 3654 equals a 54-byte header plus 30 rows of 40 × 3 = 120 bytes, so cutting mark24.bmp to
    // 1000 bytes ends it inside the pixels.
    refused("cut short", "c.bmp", bmp.left(1000),
            "файл обрывается: точки картинки кончаются на байте 3654, а файл длиной 1000 байт");
    // The header claims 3000000 × 2000000 pixels at 24 bits and carries no pixel bytes; the size
    // refusal is what the row expects.
    refused("too large", "l.bmp", craftedBmp(bmpInfo(40, 3'000'000, 2'000'000, 24), {}, {}),
            "картинка слишком велика: 3000000 × 2000000 точек");
    refused("a PNG named bmp", "n.bmp", png, "это не картинка BMP, а PNG");
    refused("an empty file", "e.ico", QByteArray(""), "файл пуст");
    // Reserved 0, type 1, and an image count of 0.
    refused("an icon of no pictures", "z.ico", QByteArray("\0\0\1\0\0\0", 6), "в значке нет ни одной картинки");
    refused("a BMP named ico", "b.ico", bmp, "это не картинка ICO, а BMP");
    // Null content, so nothing is written and the reason is "not found".
    refused("missing emf", "absent.emf", QByteArray(), "файл не найден");
}

// Every refusal of a picture keeps the windows' "Cannot open file" and says why for the instructor.
void TestPicture::reportsFilesItCannotLoad()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, reason);

    WorkingDirectory directory;
    // Only non-null content is written; null content leaves the name absent.
    if (!content.isNull())
        directory.write(file, content);
    try {
        loadPicture(file);
        QFAIL("no error");
    } catch (const AppError &error) {
        // The user-facing text is the generic one for every refusal. Rows with a reason also
        // require a PictureRefused whose reason() contains it.
        QCOMPARE(error.text(), message);
        if (reason.isEmpty())
            return;
        const auto *refusal = dynamic_cast<const PictureRefused *>(&error);
        QVERIFY(refusal);
        QVERIFY2(refusal->reason().contains(reason), qPrintable(refusal->reason()));
    }
}

void TestPicture::survivesDamagedMetafiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("wmf") << "valve.wmf";
    QTest::newRow("emf") << "valve.emf";
    QTest::newRow("bmp") << "mark8.bmp";
}

// Seeded random byte changes and cuts: each load gives a picture or the open-file error.
void TestPicture::survivesDamagedMetafiles()
{
    QFETCH(QString, file);
    const QByteArray original = fixture(file);
    // A fixed seed makes the 120 damaged files the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(20001014);
    WorkingDirectory directory;
    int loaded = 0;
    for (int run = 0; run < 120; ++run) {
        QByteArray damaged = original;
        // Changes 1 to 8 random bytes. Every fourth run (run % 4 == 3) also cuts the file to a
        // random length, which may be 0.
        const int changes = 1 + random.bounded(8);
        for (int i = 0; i < changes; ++i)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        if (run % 4 == 3)
            damaged.truncate(random.bounded(damaged.size()));
        directory.write(file, damaged);
        try {
            const QImage picture = loadPicture(file);
            // A load that succeeds must never give a null image; any refusal may carry only the
            // generic message.
            QVERIFY(!picture.isNull());
            ++loaded;
        } catch (const AppError &error) {
            QCOMPARE(error.text(), "Cannot open file " + file);
        }
    }
    QVERIFY(loaded > 0); // most single-byte changes leave a drawable picture
}

void TestPicture::showsThePictureUnscaledFromTheTopLeftCorner()
{
    WorkingDirectory directory;
    directory.write("valve.wmf", fixture("valve.wmf"));
    QLabel box;
    // The label is smaller than the 454 × 151 picture, so only its top-left part shows, at full
    // size. (132, 38) is the same red as in the file, and (80, 72) is the valve body near the
    // label's bottom edge.
    box.setFixedSize(329, 75);
    box.setStyleSheet("background: white");
    showPicture(&box, loadPicture("valve.wmf"));
    const QImage shown = box.grab().toImage();
    QCOMPARE(shown.size(), QSize(329, 75));
    QCOMPARE(shown.pixelColor(132, 38), QColor(255, 0, 0)); // where the picture has it
    QCOMPARE(shown.pixelColor(80, 72), QColor(0, 160, 0));  // the valve body, cut off at the bottom
}

void TestPicture::withstandsCraftedMetafiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // drawable says whether the file must load. false means it must be refused with the generic
    // message.
    QTest::addColumn<bool>("drawable");

    const QByteArray pen = wmfRecord(0x02FA, {0, 1, 0, 0, 0});
    QTest::newRow("text of negative length")
        << "text.wmf" << craftedWmf(100, 100, wmfRecord(0x0521, {-32768})) << false;
    QTest::newRow("text longer than its record")
        << "long.wmf" << craftedWmf(100, 100, wmfRecord(0x0521, {400, 0x4241})) << false;
    QTest::newRow("polygon of more points than its record")
        << "poly.wmf" << craftedWmf(100, 100, wmfRecord(0x0324, {30000, 1, 1})) << false;
    QTest::newRow("huge font after a shrunk window")
        << "font.wmf"
        << craftedWmf(100, 100,
                      wmfRecord(0x0410, {32767, 1, 32767, 1}) + wmfRecord(0x0410, {32767, 1, 32767, 1})
                          + wmfRecord(0x02FB, {32767, 0, 0, 0, 400, 0, 0, 0, 0x4141, 0}) + wmfRecord(0x012D, {0})
                          + wmfRecord(0x0521, {1, 0x41, 10, 10}),
                      1)
        << true;
    QTest::newRow("a hundred thousand objects")
        << "objects.wmf" << craftedWmf(100, 100, pen.repeated(100'000), 65535) << true;
    QTest::newRow("a thousand full-size ellipses")
        << "ellipses.wmf" << craftedWmf(4096, 4096, wmfRecord(0x0418, {4096, 4096, 0, 0}).repeated(1000)) << false;

    // An EMF header whose description runs past it.
    QByteArray emf = fixture("valve.emf");
    emf.replace(60, 8,
                QByteArray::fromHex("10000000"
                                    "00100000"));
    QTest::newRow("emf description past its header") << "description.emf" << emf << false;
    QByteArray shortHeader = fixture("valve.emf");
    // Offset 4 is the header record's size field, as emfRecord lays records out. A value of 16
    // leaves the header too short.
    shortHeader.replace(4, 4, QByteArray::fromHex("10000000"));
    QTest::newRow("emf header of 16 bytes") << "short.emf" << shortHeader << false;

    // Counts and offsets of EMF records that point past them.
    QTest::newRow("emf polygon of more points than its record")
        << "poly.emf" << craftedEmf(emfRecord(3, {0, 0, 10, 10, 30000, 1, 1})) << false;
    QTest::newRow("emf shapes counting more points than the record holds")
        << "polypoly.emf" << craftedEmf(emfRecord(8, {0, 0, 10, 10, 1, 2, 900, 1, 1, 5, 5})) << false;
    QTest::newRow("emf text whose characters lie past the record")
        << "text.emf" << craftedEmf(emfRecord(84, {0, 0, 10, 10, 1, 0, 0, 5, 5, 4, 4000, 0x100, 0})) << false;
    QTest::newRow("emf text of more characters than the record")
        << "count.emf" << craftedEmf(emfRecord(84, {0, 0, 10, 10, 1, 0, 0, 5, 5, 100000, 60, 0x100, 0, 0x410041}))
        << false;
    QTest::newRow("emf bitmap whose header lies past the record")
        << "bitmap.emf"
        << craftedEmf(emfRecord(81, {0, 0, 10, 10, 0, 0, 0, 0, 4, 4, 4096, 40, 5000, 16, 0, 0xCC0020, 10, 10}))
        << false;
    QTest::newRow("emf clip region of more rectangles than its record")
        << "region.emf" << craftedEmf(emfRecord(75, {48, 5, 32, 1, 70000, 0, 0, 0, 10, 10})) << false;
    QTest::newRow("emf font record cut short") << "font.emf" << craftedEmf(emfRecord(82, {1, -20, 0})) << false;
    // Without its end record the file is refused, even though every record in it is whole.
    QTest::newRow("emf without its end record") << "open.emf" << craftedEmf(redBrushWithoutPen(), 96, false) << false;
    QTest::newRow("emf records it does not draw are skipped")
        << "skipped.emf"
        << craftedEmf(emfRecord(70, {8, 0x2B464D45, 0}) + emfRecord(200, {1, 2, 3}) + emfRecord(43, {0, 0, 10, 10}))
        << true;
    QTest::newRow("emf huge font after a shrunk window")
        << "bigfont.emf"
        << craftedEmf(emfRecord(17, {8}) + emfRecord(9, {1, 1}) + emfRecord(11, {96, 96})
                      + emfRecord(82, QList<qint32>{1, -32767, 0, 0, 0, 400, 0} + QList<qint32>(23, 0))
                      + emfRecord(37, {1}) + emfRecord(84, {0, 0, 10, 10, 1, 0, 0, 0, 0, 1, 60, 0x100, 0, 0x41}))
        << true;
    QTest::newRow("emf with a hundred thousand objects")
        << "objects.emf" << craftedEmf(emfRecord(38, {1, 0, 1, 0, 0}).repeated(100'000)) << true;
    QTest::newRow("emf of a thousand full-size ellipses")
        << "ellipses.emf" << craftedEmf(emfRecord(42, {0, 0, 4096, 4096}).repeated(1000), 4096) << false;
}

// Damaged files give the open-file error, within a bounded amount of work, never a crash or
// undefined behaviour (the sanitizer run checks that).
void TestPicture::withstandsCraftedMetafiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, drawable);

    WorkingDirectory directory;
    directory.write(file, content);
    try {
        const QImage picture = loadPicture(file);
        // A load that succeeds must come from a row marked drawable and must not be null.
        QVERIFY(drawable);
        QVERIFY(!picture.isNull());
    } catch (const AppError &error) {
        QVERIFY2(!drawable, qPrintable(error.text()));
        QCOMPARE(error.text(), "Cannot open file " + file);
    }
}

void TestPicture::playsEmfRecordsAsTheirMappingSays_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<Pixels>("pixels"); // of a 96 × 96 picture

    const QColor red(255, 0, 0);
    const QColor none(Qt::transparent);
    // A window of 200 units onto the 96 pixels.
    QTest::newRow("anisotropic mapping") << emfRecord(17, {8}) + emfRecord(9, {200, 200}) + emfRecord(11, {96, 96})
                                                + emfRecord(43, {100, 100, 200, 200})
                                         << Pixels{{{72, 72}, red}, {{24, 24}, none}};
    QTest::newRow("world transform doubling")
        << emfRecord(35, {floatWord(2), 0, 0, floatWord(2), 0, 0}) + emfRecord(43, {0, 0, 24, 24})
        << Pixels{{{40, 40}, red}, {{60, 60}, none}};
    // The path is the triangle (10, 10), (86, 10), (86, 86), above the diagonal: (75, 20) lies in
    // it and (20, 75) below it.
    QTest::newRow("filled path") << emfRecord(59, {}) + emfRecord(27, {10, 10}) + emfRecord(54, {86, 10})
                                        + emfRecord(54, {86, 86}) + emfRecord(61, {}) + emfRecord(60, {})
                                        + emfRecord(62, {0, 0, 96, 96})
                                 << Pixels{{{75, 20}, red}, {{20, 75}, none}};
    QTest::newRow("excluded clip rectangle")
        << emfRecord(29, {0, 0, 48, 96}) + emfRecord(43, {0, 0, 96, 96}) << Pixels{{{24, 48}, none}, {{72, 48}, red}};
    // The state is saved, the exclusion is made, then the saved state is restored, so the whole
    // square is red again.
    QTest::newRow("restored clip") << emfRecord(33, {}) + emfRecord(29, {0, 0, 48, 96}) + emfRecord(34, {-1})
                                          + emfRecord(43, {0, 0, 96, 96})
                                   << Pixels{{{24, 48}, red}, {{72, 48}, red}};
}

// Small crafted pictures: each fills red where its mapping, transform, path or clip puts it.
void TestPicture::playsEmfRecordsAsTheirMappingSays()
{
    QFETCH(QByteArray, records);
    QFETCH(Pixels, pixels);

    WorkingDirectory directory;
    // redBrushWithoutPen comes first so each row's shapes fill red. Pixels are compared exactly
    // here, not through nearly().
    directory.write("crafted.emf", craftedEmf(redBrushWithoutPen() + records));
    const QImage picture = loadPicture("crafted.emf");
    QCOMPARE(picture.size(), QSize(96, 96));
    for (const auto &[point, expected] : pixels)
        QCOMPARE(picture.pixelColor(point), expected);
}

void TestPicture::withstandsTheHostileFixtures_data()
{
    QTest::addColumn<QString>("path");
    for (const QString kind : {"wmf", "emf"}) {
        // Every file in hostile/wmf and hostile/emf becomes one row named after the file; an empty
        // folder adds no rows.
        const QDir folder(QStringLiteral(AOS_FIXTURES_DIR "/hostile/") + kind);
        for (const QString &name : folder.entryList(QDir::Files))
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }
}

void TestPicture::withstandsTheHostileFixtures()
{
    QFETCH(QString, path);
    try {
        // Either outcome passes: a non-null picture, or the generic refusal naming the path
        // exactly as given.
        QVERIFY(!loadPicture(path).isNull());
    } catch (const AppError &error) {
        QCOMPARE(error.text(), "Cannot open file " + path);
    }
}

// Clip art writes its description right after the base header: the bytes where a longer
// header keeps the device's size in micrometres are text, and the millimetres hold.
void TestPicture::readsOnlyTheHeaderFieldsTheHeaderHolds()
{
    // renderEmf works on bytes, so no working directory is needed.
    const QImage picture = renderEmf(fixture("crafted/description-in-header-extension.emf"));
    QCOMPARE(picture.size(), QSize(96, 96));
    comparePixels(picture, {{{20, 48}, QColor(255, 0, 0)}, {{76, 48}, QColor(0, 0, 255)}});
}

void TestPicture::playsBlockTransfersWithoutASource_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content"); // a red picture, then the transfer
    QTest::addColumn<QColor>("result");

    const QColor red(255, 0, 0);
    // The transfers' brush: blue, or the white stock brush.
    const QByteArray blue = emfRecord(39, {2, 0, 0xFF0000, 0}) + emfRecord(37, {2});
    const QByteArray white = emfRecord(37, {qint32(0x80000000)});
    const QByteArray redPicture = redBrushWithoutPen() + emfRecord(43, {0, 0, 96, 96});
    // D keeps the destination, so red stays. PATINVERT XORs blue into red, giving magenta.
    // DSTINVERT inverts red to cyan. SRCCOPY without a source also leaves red.
    QTest::newRow("emf, D") << "emf" << craftedEmf(redPicture + white + emfBlitWithoutSource(0x00AA0029)) << red;
    QTest::newRow("emf, PATCOPY") << "emf" << craftedEmf(redPicture + blue + emfBlitWithoutSource(0x00F00021))
                                  << QColor(0, 0, 255);
    QTest::newRow("emf, PATINVERT") << "emf" << craftedEmf(redPicture + blue + emfBlitWithoutSource(0x005A0049))
                                    << QColor(255, 0, 255);
    QTest::newRow("emf, DSTINVERT") << "emf" << craftedEmf(redPicture + blue + emfBlitWithoutSource(0x00550009))
                                    << QColor(0, 255, 255);
    QTest::newRow("emf, BLACKNESS") << "emf" << craftedEmf(redPicture + emfBlitWithoutSource(0x00000042))
                                    << QColor(Qt::black);
    QTest::newRow("emf, WHITENESS") << "emf" << craftedEmf(redPicture + emfBlitWithoutSource(0x00FF0062))
                                    << QColor(Qt::white);
    QTest::newRow("emf, SRCCOPY with no source")
        << "emf" << craftedEmf(redPicture + emfBlitWithoutSource(0x00CC0020)) << red;
    QTest::newRow("emf written by a chart") << "emf" << fixture("crafted/ends-with-a-no-op-blit.emf") << red;

    const QByteArray wmfRed = wmfRecord(0x02FA, {5, 0, 0, 0, 0}) + wmfRecord(0x012D, {0})
                              + wmfRecord(0x02FC, {0, 0x00FF, 0, 0}) + wmfRecord(0x012D, {1})
                              + wmfRecord(0x041B, {96, 96, 0, 0});
    // The red picture and the white brush together create three objects, hence the object count of
    // 3 passed to craftedWmf.
    const QByteArray wmfWhite = wmfRecord(0x02FC, {0, -1, 0x00FF, 0}) + wmfRecord(0x012D, {2});
    // The raster operation is split into two 16-bit words, low word first: 0x0029 then 0x00AA make
    // 0x00AA0029, the code of the EMF row for D.
    QTest::newRow("wmf PATBLT, D") << "wmf"
                                   << craftedWmf(96, 96,
                                                 wmfRed + wmfWhite + wmfRecord(0x061D, {0x0029, 0x00AA, 96, 96, 0, 0}),
                                                 3)
                                   << red;
    QTest::newRow("wmf PATBLT, DSTINVERT")
        << "wmf" << craftedWmf(96, 96, wmfRed + wmfWhite + wmfRecord(0x061D, {0x0009, 0x0055, 96, 96, 0, 0}), 3)
        << QColor(0, 255, 255);
}

// Charts, diagrams and EMF+ files end with a BITBLT that leaves the picture as it is: it must
// not paint the brush over everything. The operations that take no source are done.
void TestPicture::playsBlockTransfersWithoutASource()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(QColor, result);

    const QImage picture = format == "emf" ? renderEmf(content) : renderWmf(content);
    QCOMPARE(picture.size(), QSize(96, 96));
    // The centre and a point near a corner must both show the result, so a transfer has to cover
    // the whole frame.
    comparePixels(picture, {{{48, 48}, result}, {{5, 90}, result}});
}

// A wall chart of 3.19 × 4.13 m is shown whole at the largest size allowed, in proportion.
void TestPicture::scalesAPictureLargerThanTheLimitDownWhole()
{
    const QImage picture = renderEmf(fixture("crafted/frame-of-three-by-four-metres.emf"));
    QCOMPARE(picture.height(), 4096);
    // 4096 × 319 / 413 ≈ 3163.7, so the width must be 3163 or 3164, with the height at the 4096
    // limit.
    QVERIFY2(std::abs(picture.width() - 4096.0 * 319 / 413) <= 1, qPrintable(QString::number(picture.width())));
    comparePixels(picture, {{{10, 10}, QColor(255, 0, 0)},
                            {{picture.width() - 10, 2000}, QColor(255, 0, 0)},
                            {{10, 2100}, QColor(0, 0, 255)},
                            {{picture.width() - 10, 4085}, QColor(0, 0, 255)}});
}

// A caption alone, with no placeable header and no window: its text sizes the picture.
void TestPicture::sizesAWmfWithoutWindowByWhatItDraws()
{
    QString whyNot;
    // The third argument receives the refusal reason, printed if the picture comes back null.
    const QImage picture = renderWmf(fixture("crafted/text-only-without-window.wmf"), {}, &whyNot);
    QVERIFY2(!picture.isNull(), qPrintable(whyNot));
    // One line of eleven characters 24 pixels high.
    QVERIFY2(picture.width() > 80 && picture.width() < 250 && picture.height() > 20 && picture.height() < 40,
             qPrintable(QStringLiteral("%1 × %2").arg(picture.width()).arg(picture.height())));
    // The text fills it from side to side: ink in its first and its last tenth.
    const auto inkBetween = [&picture](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixelColor(x, y).alpha() > 128)
                    return true;
        return false;
    };
    QVERIFY(inkBetween(0, picture.width() / 10));
    QVERIFY(inkBetween(picture.width() * 9 / 10, picture.width()));
}

// The placeable header's bounds are the picture, though the records set a window half its
// size: the drawing outside that window is shown, unmoved.
void TestPicture::showsAPlaceableWmfAsItsBoundsSay()
{
    const QImage picture = renderWmf(fixture("crafted/placeable-drawing-outside-its-window.wmf"));
    QCOMPARE(picture.size(), QSize(200, 100));
    comparePixels(picture, {{{10, 5}, QColor(0, 160, 0)},
                            {{60, 50}, QColor(255, 0, 0)},
                            {{150, 50}, QColor(0, 0, 255)},
                            {{195, 95}, QColor(0, 0, 255)}});
}

void TestPicture::tellsWhyItRefusesAMetafile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QByteArray emf = fixture("valve.emf");
    QTest::newRow("emf: text") << "emf" << QByteArray("not a metafile at all")
                               << "не метафайл EMF: в начале нет его заголовка";
    // 6890 is half of the 13780 bytes the header declares.
    QTest::newRow("emf: cut in half") << "emf" << emf.left(6890)
                                      << "обрывается: в файле 6890 байт, а заголовок называет 13780";
    QByteArray badSize = craftedEmf(redBrushWithoutPen());
    // The first body record starts at byte 108, and byte 112 is the low byte of its size field. 6
    // is not a multiple of 4.
    badSize[108 + 4] = 6; // the first record's size, not a whole number of words
    QTest::newRow("emf: record size") << "emf" << badSize
                                      << "повреждён в записи 2 (байт 108): её размер 6 байт не годится";
    QTest::newRow("emf: polygon past its record")
        << "emf" << craftedEmf(emfRecord(3, {0, 0, 10, 10, 30000, 1, 1}))
        << "повреждён в записи 2 (байт 108): тип 3, поля выходят за её размер";
    QTest::newRow("emf: too much drawing")
        << "emf" << craftedEmf(emfRecord(42, {0, 0, 4096, 4096}).repeated(1000), 4096)
        << "слишком сложен: к записи 66 (байт 1644) рисование превысило предел";
    // The brush records end at 108 + 48 = 156, with no end record after them.
    QTest::newRow("emf: no end record") << "emf" << craftedEmf(redBrushWithoutPen(), 96, false)
                                        << "обрывается на байте 156: нет записи конца";

    QTest::newRow("wmf: text") << "wmf" << QByteArray("not a metafile at all")
                               << "не метафайл WMF: заголовок не читается";
    // The text record follows the 22-byte placeable header, the 18-byte standard header and the
    // 10-byte window record, so it starts at byte 50.
    QTest::newRow("wmf: text of negative length") << "wmf" << craftedWmf(100, 100, wmfRecord(0x0521, {-32768}))
                                                  << "повреждён в записи 2 (байт 50): поля выходят за её размер";
    const QByteArray wmf = fixture("valve.wmf");
    // Drops the last 6 bytes, the length of an end record as wmfRecord(0, {}) builds one.
    QTest::newRow("wmf: cut short") << "wmf" << wmf.left(wmf.size() - 6)
                                    << "обрывается на байте 17548: нет записи конца";
    // mid(22, 18) keeps only the standard header after the placeable one, followed by an end
    // record: no bounds, no window and nothing drawn.
    QTest::newRow("wmf: nothing drawn") << "wmf" << fixture("valve.wmf").mid(22, 18) + wmfRecord(0, {})
                                        << "размер рисунка не задан: нет ни рамки, ни окна, ни рисования";
}

// The instructor's tools say why a metafile is refused: where it is damaged, and how.
void TestPicture::tellsWhyItRefusesAMetafile()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QString whyNot;
    const QImage picture = format == "emf" ? renderEmf(content, {}, &whyNot) : renderWmf(content, {}, &whyNot);
    // A refusal gives a null image and fills whyNot, and the whole reason is compared exactly.
    QVERIFY(picture.isNull());
    QCOMPARE(whyNot, reason);
}

AOS_TEST_MAIN(TestPicture)
#include "tst_picture.moc"
