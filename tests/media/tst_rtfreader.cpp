/*
 * Tests the RTF reader by passing rich-text bytes, inline or from fixture files, through loadRtf
 * or loadRtfFile into a QTextDocument, then checking the text, character and block formats and
 * embedded images that come out. The helpers in the anonymous namespace turn a loaded document
 * into values a test can compare: plainText normalises separators, formatOf reads the format at
 * the first match of a string, imagesOf collects image resources, and withPicture wraps picture
 * bytes in a minimal document. Each data-driven slot pairs a _data function that adds rows with a
 * test that fetches its columns. The later tests feed malformed, deeply nested, randomly damaged,
 * oversized and hostile input. They check that loading finishes, that the result stays within
 * fixed limits, and that a load cut short raises an AppError naming the file.
 */
#include "platform/apperror.h"
#include "platform/rtfreader.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

using namespace aos;
using aos::test::WorkingDirectory;

namespace {

// Any missing or unreadable fixture stops the whole run with qFatal rather than failing one case,
// because no caller can go on without the bytes.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(AOS_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QString plainText(const QByteArray &rtf)
{
    QTextDocument document;
    loadRtf(rtf, &document);
    // The raw text keeps no-break spaces; paragraph and line separators read as line ends.
    QString text = document.toRawText();
    // toRawText puts U+2029 between blocks and U+2028 at soft line breaks. Mapping both to '\n'
    // lets rows be written as "a\nb" while the U+00A0 expected from \~ stays distinct from a plain
    // space.
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

// The character format of the first occurrence of `text`.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    // A failed search aborts the run, so a missing string reports the string itself rather than
    // comparing against a default format.
    const QTextCursor found = document.find(text);
    if (found.isNull())
        qFatal("text not found: %s", qPrintable(text));
    QTextCursor cursor(found.block());
    // A cursor's charFormat is the format of the character before its position. Placing the cursor
    // one past the start of the match reads the match's first character. For "Ca" at the start of
    // a block, start+1 gives the format of 'C', not whatever precedes it.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QList<QImage> imagesOf(const QTextDocument &document)
{
    QList<QImage> images;
    // Each fragment of each block is visited. An image fragment's pixels are looked up as the
    // document resource registered under its format's name. A fragment whose resource is missing
    // would add a null QImage that still counts in the size checks.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                images << document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                              .value<QImage>();
        }
    }
    return images;
}

QByteArray withPicture(const QByteArray &pictureWords, const QByteArray &data)
{
    // The space after the control words ends the last of them, so the first hex digits are not
    // read as its numeric parameter. The surrounding 'a' and 'b' let callers check that text on
    // both sides of the picture survives.
    return "{\\rtf1 a{\\pict" + pictureWords + " " + data.toHex() + "}b}";
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAFormulaWrittenByLibreOffice();
    void readsAHelpDocumentWrittenByLibreOffice();
    void readsText_data();
    void readsText();
    void readsCharacterFormats();
    void readsParagraphAlignment();
    void showsPictures_data();
    void showsPictures();
    void skipsPicturesItCannotShow();
    void survivesMalformedInput_data();
    void survivesMalformedInput();
    void survivesDeepNesting();
    void survivesRandomDamage();
    void reportsAFileItCannotOpen();
    void cutsShortWhatNoWindowCouldLayOut_data();
    void cutsShortWhatNoWindowCouldLayOut();
    void readsAFontTableOfManyRealNames();
    void withstandsTheHostileFixtures_data();
    void withstandsTheHostileFixtures();
};

void TestRtfReader::readsAFormulaWrittenByLibreOffice()
{
    WorkingDirectory directory;
    directory.write("f1.rtf", fixture("rtf/formula.rtf"));
    QTextDocument document;
    // The prefilled text must vanish, because the comparison below expects only the fixture's text
    // after the load.
    document.setPlainText("old option");
    loadRtfFile("f1.rtf", &document);

    QCOMPARE(document.toPlainText(), QString::fromUtf8("Ca(HCO3)2 → CaCO3 + H2O + CO2\n"
                                                       "Жёсткость Ж ≤ 10-3 мг-экв/л, Δp ≥ 0,5 α"));
    QCOMPARE(formatOf(document, "Ca").verticalAlignment(), QTextCharFormat::AlignNormal);
    QCOMPARE(formatOf(document, "Ca").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    // The first "3)" is the subscript digit of HCO3, and the first "-3" is the exponent of 10-3.
    QCOMPARE(formatOf(document, "3)").verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(formatOf(document, "-3").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    const QTextCharFormat hardness = formatOf(document, "Жёсткость");
    QCOMPARE(hardness.fontWeight(), int(QFont::Bold));
    QCOMPARE(hardness.foreground().color(), QColor(192, 0, 0));
    QVERIFY(formatOf(document, QString::fromUtf8("Ж ≤")).fontItalic());
    // Symbol-font characters are real Unicode and not drawn with the Symbol font.
    QVERIFY(!formatOf(document, QString::fromUtf8("→")).fontFamilies().toStringList().contains("Symbol"));
    // The converted Symbol character keeps the 12 pt size of its run.
    QCOMPARE(formatOf(document, QString::fromUtf8("→")).fontPointSize(), 12.0);
}

void TestRtfReader::readsAHelpDocumentWrittenByLibreOffice()
{
    QTextDocument document;
    loadRtf(fixture("rtf/help.rtf"), &document);

    const QStringList lines = document.toPlainText().split('\n');
    QCOMPARE(lines.size(), 7); // the line break inside the third paragraph counts here
    QCOMPARE(lines.at(0), QString::fromUtf8("Помощь по обучающей системе"));
    // A \tab inside a paragraph comes through as a literal tab character.
    QCOMPARE(lines.at(2), QString::fromUtf8("Шаг 1.\tВыберите правила."));
    QCOMPARE(lines.at(5), QString::fromUtf8("Na+ + R–H → R–Na + H+"));
    QCOMPARE(document.begin().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.begin().next().blockFormat().alignment(), Qt::AlignJustify);
    QCOMPARE(document.findBlockByNumber(4).blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(formatOf(document, "Помощь").fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(formatOf(document, "Помощь").fontPointSize(), 16.0);
    const QTextCharFormat warning = formatOf(document, "Внимание");
    QVERIFY(warning.fontUnderline());
    QCOMPARE(warning.background().color(), QColor(255, 255, 0));
    // background().style() is Qt::NoBrush, which is zero, when no highlight brush was set. The
    // negation therefore checks that this text is not marked.
    QVERIFY(!formatOf(document, "режиме контроля").background().style());

    const QList<QImage> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().size(), QSize(19, 19));
    QCOMPARE(images.first().pixelColor(9, 9), QColor(0, 0, 255));
}

void TestRtfReader::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // Shared font table: f0 is charset 204, f1 is charset 2 with the name Symbol, and f2 is
    // charset 0. The rows show that the current font's charset chooses the code page used for \'hh
    // bytes.
    const QByteArray fonts = "{\\fonttbl{\\f0\\fcharset204 Times New Roman Cyr;}{\\f1\\fcharset2 Symbol;}"
                             "{\\f2\\fcharset0 Arial;}}";
    QTest::newRow("cp1251 by \\fcharset204") << "{\\rtf1\\ansi\\deff0" + fonts + "\\'c2\\'ee\\'e4\\'e0}"
                                             << "Вода";
    QTest::newRow("cp1251 by \\ansicpg") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c2\\'ee\\'e4\\'e0}") << "Вода";
    QTest::newRow("cp1252 by \\fcharset0") << "{\\rtf1\\ansi\\deff0" + fonts + "\\f2\\'e9t\\'e9}"
                                           << "été";
    // Unescaped bytes above 0x7F are decoded with the current font's code page just like \'hh
    // escapes; here \deff0 selects charset 204.
    QTest::newRow("raw 8-bit text in cp1251") << "{\\rtf1\\deff0" + fonts + "\xc2\xee\xe4\xe0}"
                                              << "Вода";
    // Font entries may also be separated by ';' alone, without a group for each one.
    QTest::newRow("font entries without braces")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fcharset204 A;\\f1\\fcharset2 Symbol;}\\f1 a\\f0\\'c6}") << "αЖ";
    QTest::newRow("Symbol by \\'hh") << "{\\rtf1\\deff0" + fonts + "\\f1\\'61\\'b3\\'ae\\'44\\'57\\'6d\\'b4\\'b1\\'2d}"
                                     << "α≥→ΔΩμ×±−";
    QTest::newRow("Symbol by name") << QByteArray("{\\rtf1{\\fonttbl{\\f3 Symbol;}}\\f3 b}") << "β";
    QTest::newRow("Symbol by \\u in private use") << "{\\rtf1\\deff0" + fonts + "\\f1\\u-3913?\\u61603?}"
                                                  << "•≤";
    QTest::newRow("\\u with default skip") << QByteArray("{\\rtf1\\u1046\\'c6\\u1105?x}") << "Жёx";
    // For example, 65536 - 4064 = 61472, which is 0xF020. Outside a Symbol font, that private-use
    // value is kept as it is.
    QTest::newRow("\\u negative") << QByteArray("{\\rtf1\\u-4064?}") << QString(QChar(0xF020));
    QTest::newRow("\\uc2 skips two") << QByteArray("{\\rtf1\\uc2\\u1046\\'c6\\'c6x}") << "Жx";
    QTest::newRow("\\uc0 skips none") << QByteArray("{\\rtf1\\uc0\\u1046 x}") << "Жx";
    QTest::newRow("\\uc scoped to the group") << QByteArray("{\\rtf1{\\uc0\\u1046}\\u1046?x}") << "ЖЖx";
    QTest::newRow("fallback ends at a brace") << QByteArray("{\\rtf1\\uc3{\\u1046}x}") << "Жx";
    // 65536 - 10179 = 55357 (0xD83D) and 65536 - 8704 = 56832 (0xDE00), a high and low surrogate
    // that combine into one character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    QTest::newRow("\\par \\line \\tab") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d}") << "a\nb\nc\td";
    // A backslash directly before CR LF acts as a paragraph break. The row below shows that line
    // ends without a backslash add nothing.
    QTest::newRow("backslash before line end") << QByteArray("{\\rtf1 a\\\r\nb}") << "a\nb";
    QTest::newRow("bare line ends ignored") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc";
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{\\}\\\\\\~\\emdash\\endash\\bullet}")
                             << QString::fromUtf8("{}\\\u00a0—–•");
    // Only the first space after \b is taken as the end of the control word; the second is text.
    QTest::newRow("control word eats one space") << QByteArray("{\\rtf1\\b  two}") << " two";
    // A \* group with an unknown destination is skipped entirely, including its nested groups.
    QTest::newRow("unknown \\* destination skipped") << QByteArray("{\\rtf1 a{\\*\\secret {x}y}b}") << "ab";
    QTest::newRow("info and stylesheet skipped")
        << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a}") << "a";
    QTest::newRow("unknown control words ignored") << QByteArray("{\\rtf1\\foo12\\bar a}") << "a";
    // Fields and objects show their result group only; the instruction and object data are
    // dropped.
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link";
    QTest::newRow("object shows its result")
        << QByteArray("{\\rtf1{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0105}{\\result res}}}") << "res";
    QTest::newRow("\\upr shows \\ud") << QByteArray("{\\rtf1{\\upr{a}{\\*\\ud{b}}}}") << "b";
    // A trailing \par adds no empty last line, but a \par between two others keeps its empty
    // paragraph.
    QTest::newRow("final paragraph mark adds no line") << QByteArray("{\\rtf1 a\\par}") << "a";
    QTest::newRow("empty paragraphs kept") << QByteArray("{\\rtf1 a\\par\\par b\\par}") << "a\n\nb";
    // Input that does not begin as RTF is loaded as plain text in cp1251.
    QTest::newRow("not RTF: plain cp1251 text") << QByteArray("\xc2\xee\xe4\xe0") << "Вода";
}

void TestRtfReader::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plainText(rtf), text);
}

void TestRtfReader::readsCharacterFormats()
{
    QTextDocument document;
    // The \deff1 default selects Times. The \fname group inside entry f2 supplies the name used
    // instead of "Arial CYR". Colour table entry 0 is empty, so \cf1 is red and \highlight2 is
    // blue.
    loadRtf("{\\rtf1\\deff1{\\fonttbl{\\f0 Courier;}{\\f1 Times;}{\\f2 Arial CYR{\\*\\fname Arial;};}}"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
            "plain {\\b bold}{\\i italic}{\\ul under}{\\strike struck}{\\fs40 big}{\\cf1 red}{\\highlight2 marked}"
            "{\\super sup}{\\sub sub}{\\super\\nosupersub back}{\\up6 raised}{\\dn12 lowered}"
            "{\\f0 mono}{\\f2 cyr}{\\b\\cf1\\f0\\fs40\\plain reset}{\\cf0 auto}{\\cf99 nocolour}{\\b0 notbold}}",
            &document);
    QCOMPARE(formatOf(document, "plain").fontFamilies().toStringList(), QStringList{"Times"}); // \deff1
    // With no \fs, text is 12 pt, which is 24 half-points.
    QCOMPARE(formatOf(document, "plain").fontPointSize(), 12.0);
    QCOMPARE(formatOf(document, "bold").fontWeight(), int(QFont::Bold));
    QVERIFY(formatOf(document, "italic").fontItalic());
    QVERIFY(formatOf(document, "under").fontUnderline());
    QVERIFY(formatOf(document, "struck").fontStrikeOut());
    // \fs40 is in half-points, so the size is 40 / 2 = 20 pt.
    QCOMPARE(formatOf(document, "big").fontPointSize(), 20.0);
    QCOMPARE(formatOf(document, "red").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatOf(document, "marked").background().color(), QColor(0, 0, 255));
    QCOMPARE(formatOf(document, "sup").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(document, "sub").verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(formatOf(document, "back").verticalAlignment(), QTextCharFormat::AlignNormal);
    QCOMPARE(formatOf(document, "raised").baselineOffset(), 25.0); // 6 of 24 half-points
    // 12 half-points down against the 24 half-point default gives -50 percent.
    QCOMPARE(formatOf(document, "lowered").baselineOffset(), -50.0);
    QCOMPARE(formatOf(document, "mono").fontFamilies().toStringList(), QStringList{"Courier"});
    QCOMPARE(formatOf(document, "cyr").fontFamilies().toStringList(), QStringList{"Arial"});
    // \plain resets the bold, colour, font and size set earlier in the same group back to the
    // document defaults.
    const QTextCharFormat reset = formatOf(document, "reset");
    QCOMPARE(reset.fontWeight(), int(QFont::Normal));
    QCOMPARE(reset.fontPointSize(), 12.0);
    QCOMPARE(reset.fontFamilies().toStringList(), QStringList{"Times"});
    QVERIFY(!reset.hasProperty(QTextFormat::ForegroundBrush));
    // \cf0 refers to the empty first colour table entry, and \cf99 points past the table. Neither
    // sets a foreground brush.
    QVERIFY(!formatOf(document, "auto").hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!formatOf(document, "nocolour").hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(document, "notbold").fontWeight(), int(QFont::Normal));
}

void TestRtfReader::readsParagraphAlignment()
{
    QTextDocument document;
    // A \qc or \qr anywhere in a paragraph aligns the whole paragraph, even after its text as in
    // "right\qr". \pard returns to left alignment, and \qj carries over each \par. The inner group
    // centres "inner", and after the group closes, "last" is justified again.
    loadRtf("{\\rtf1\\qc centre\\par right\\qr\\par\\pard left\\par\\qj justified\\par{\\qc inner\\par}last}",
            &document);
    const QList<Qt::Alignment> expected = {Qt::AlignHCenter, Qt::AlignRight,   Qt::AlignLeft,
                                           Qt::AlignJustify, Qt::AlignHCenter, Qt::AlignJustify};
    QCOMPARE(document.blockCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(document.findBlockByNumber(i).blockFormat().alignment(), expected.at(i));
}

void TestRtfReader::showsPictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");

    // Builds a 10 by 6 solid red PNG in memory, so the expected pixels do not depend on a fixture.
    QImage red(10, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    QFile bmpFile(QStringLiteral(AOS_FIXTURES_DIR "/pictures/mark24.bmp"));
    QFile wmfFile(QStringLiteral(AOS_FIXTURES_DIR "/pictures/valve.wmf"));
    QFile emfFile(QStringLiteral(AOS_FIXTURES_DIR "/pictures/valve.emf"));
    QVERIFY(bmpFile.open(QIODevice::ReadOnly) && wmfFile.open(QIODevice::ReadOnly)
            && emfFile.open(QIODevice::ReadOnly));
    // Dropping the first 14 bytes of the .bmp file removes its file header and leaves the DIB that
    // \dibitmap carries.
    const QByteArray dib = bmpFile.readAll().mid(14);
    const QByteArray wmf = wmfFile.readAll().mid(22); // rich text carries no placeable header
    const QByteArray emf = emfFile.readAll();

    QTest::newRow("png") << withPicture("\\pngblip\\picw10\\pich6", png) << QSize(10, 6) << QPoint(5, 3)
                         << QColor(Qt::red);
    // Goal sizes are in twips, 15 per pixel at 96 dpi, so 300 x 150 twips gives 20 x 10 pixels and
    // overrides the PNG's own 10 x 6.
    QTest::newRow("png at its goal size")
        << withPicture("\\pngblip\\picwgoal300\\pichgoal150", png) << QSize(20, 10) << QPoint(10, 5) << QColor(Qt::red);
    QTest::newRow("dib") << withPicture("\\dibitmap0\\picw40\\pich30", dib) << QSize(40, 30) << QPoint(30, 20)
                         << QColor(Qt::blue);
    // 6804 / 15 = 453.6, which rounds to 454; 2268 / 15 = 151.2, which rounds to 151.
    QTest::newRow("wmf of an equation object")
        << "{\\rtf1{\\object\\objemb{\\*\\objdata 01}{\\result{\\pict\\wmetafile8\\picw12000\\pich4000"
           "\\picwgoal6804\\pichgoal2268 "
               + wmf.toHex() + "}}}}"
        << QSize(454, 151) << QPoint(132, 38) << QColor(Qt::red);
    // \picscalex50 and \picscaley50 halve the goal size: 453.6 x 0.5 = 226.8 gives 227, and 151.2
    // x 0.5 = 75.6 gives 76.
    QTest::newRow("wmf scaled") << withPicture("\\wmetafile8\\picw12000\\pich4000\\picwgoal6804\\pichgoal2268"
                                               "\\picscalex50\\picscaley50",
                                               wmf)
                                << QSize(227, 76) << QPoint(66, 19) << QColor(Qt::red);
    // Without a goal size, \picw12000 and \pich4000 are 120 mm by 40 mm. At 96 dpi that is about
    // 453.5 by 151.2 pixels, the same 454 x 151 as the goal sizes above.
    QTest::newRow("emf from \\picw in 0.01 mm")
        << withPicture("\\emfblip\\picw12000\\pich4000", emf) << QSize(454, 151) << QPoint(132, 38) << QColor(Qt::red);
    // \bin takes its parameter as a byte count and reads that many raw bytes after the delimiting
    // space.
    QTest::newRow("\\bin data") << "{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}b}"
                                << QSize(10, 6) << QPoint(1, 1) << QColor(Qt::red);
    // Replacing "00" with "0\r\n0" splits hex pairs across line breaks, which the reader must skip
    // inside picture data.
    QTest::newRow("hex with line breaks") << "{\\rtf1 a{\\pict\\pngblip " + png.toHex().replace("00", "0\r\n0") + "}b}"
                                          << QSize(10, 6) << QPoint(1, 1) << QColor(Qt::red);
    // The picture inside the \shppict group is the one shown; only one image may appear.
    QTest::newRow("picture of a shape") << "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + png.toHex()
                                               + "}}{\\nonshppict x}b}"
                                        << QSize(10, 6) << QPoint(1, 1) << QColor(Qt::red);
}

void TestRtfReader::showsPictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QColor, color);

    QTextDocument document;
    loadRtf(rtf, &document);
    const QList<QImage> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().size(), size);
    QCOMPARE(images.first().pixelColor(point).rgb(), color.rgb());
}

void TestRtfReader::skipsPicturesItCannotShow()
{
    // Each case holds picture data the reader cannot turn into an image. The cases are a \wbitmap,
    // non-hex digits inside PNG data, a huge goal size, a four-byte EMF, a DIB cut off after its
    // header size, and a \bin longer than the rest of the input. The test requires no image and
    // the text before the picture still in place.
    const QByteArray cases[] = {
        "{\\rtf1 a{\\pict\\wbitmap0\\picw4\\pich4 00ff00ff}b}",
        "{\\rtf1 a{\\pict\\pngblip 89504e47zz0d0a}b}",
        "{\\rtf1 a{\\pict\\wmetafile8\\picwgoal99999999\\pichgoal99999999 0100}b}",
        "{\\rtf1 a{\\pict\\emfblip 01000000}b}",
        "{\\rtf1 a{\\pict\\dibitmap0 28000000ff}b}",
        "{\\rtf1 a{\\pict\\pngblip\\bin99999999 abc}b}",
    };
    for (const QByteArray &rtf : cases) {
        QTextDocument document;
        loadRtf(rtf, &document);
        QVERIFY(imagesOf(document).isEmpty());
        QVERIFY2(document.toPlainText().startsWith('a'), rtf.constData());
    }
}

void TestRtfReader::survivesMalformedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing final brace") << QByteArray("{\\rtf1 a{\\b b") << "ab";
    // Text after the brace that closes the outermost group is ignored.
    QTest::newRow("text after the final brace") << QByteArray("{\\rtf1 a}b}}c") << "a";
    QTest::newRow("truncated in a control word") << QByteArray("{\\rtf1 a\\pa") << "a";
    QTest::newRow("truncated after a backslash") << QByteArray("{\\rtf1 a\\") << "a";
    // The single hex digit 'c' left at the end is taken as the value 0x0C.
    QTest::newRow("truncated in a hex escape") << QByteArray("{\\rtf1 a\\'c") << "a\u000c";
    // A \' followed by non-hex characters is dropped, and those characters stay as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zqb}") << "azqb";
    // A \bin count larger than the input consumes everything after it without overflowing.
    QTest::newRow("huge \\bin") << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << "a";
    // A negative \bin count reads no binary data, so 'b' is still text.
    QTest::newRow("negative \\bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    // The three bytes after "\bin3 " are "}}}", and they are read as data rather than group ends.
    // The skipped group therefore closes only at the brace after 'b', and only 'c' follows 'a'.
    QTest::newRow("\\bin hides braces in a skipped group") << QByteArray("{\\rtf1 a{\\*\\x\\bin3 }}}b}c}") << "ac";
    QTest::newRow("huge parameters") << QByteArray("{\\rtf1\\fs99999999999999\\uc99999999999\\f-99999999999\\cf-9 a}")
                                     << "a";
    QTest::newRow("long control word") << "{\\rtf1\\" + QByteArray(5000, 'x') + " a}"
                                       << "a";
    // A font with no table entry falls back to a code page in which \'c6 gives Æ; \ansicpg0
    // likewise falls back.
    QTest::newRow("font used, never declared") << QByteArray("{\\rtf1\\f7\\'c6}") << "Æ";
    QTest::newRow("\\ansicpg0") << QByteArray("{\\rtf1\\ansicpg0\\'e9}") << "é";
    QTest::newRow("empty input") << QByteArray() << "";
    QTest::newRow("only the prefix") << QByteArray("{\\rtf") << "";
}

void TestRtfReader::survivesMalformedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plainText(rtf), text);
}

void TestRtfReader::survivesDeepNesting()
{
    QElapsedTimer timer;
    timer.start();
    const int depth = 100'000;
    // A hundred thousand nested groups: closed, left open, and inside a skipped \* destination.
    QCOMPARE(plainText("{\\rtf1 a" + QByteArray(depth, '{') + "b" + QByteArray(depth, '}') + "c}"), "abc");
    QCOMPARE(plainText("{\\rtf1 a" + QByteArray(depth, '{') + "b"), "ab");
    QCOMPARE(plainText("{\\rtf1 a{\\*\\x" + QByteArray(depth, '{') + "b" + QByteArray(depth, '}') + "}c}"), "ac");
}

// Seeded random byte changes and cuts of real documents: each loads without a crash or hang.
void TestRtfReader::survivesRandomDamage()
{
    const QByteArray originals[] = {fixture("rtf/formula.rtf"), fixture("rtf/help.rtf")};
    // The bytes are drawn from the RTF syntax so that damage hits control words, hex escapes and
    // group structure. sizeof minus one excludes the terminating NUL.
    const char specials[] = "{}\\'*0123456789abcdefu -";
    // A fixed seed makes each run's damage the same every time, so a failure can be repeated.
    QRandomGenerator random(1410);
    for (const QByteArray &original : originals) {
        for (int run = 0; run < 100; ++run) {
            QByteArray damaged = original;
            for (int i = 0, changes = 1 + random.bounded(10); i < changes; ++i) {
                // Each change is either a syntax byte or any byte value with equal odds, written
                // at a random position.
                const char byte = random.bounded(2) ? specials[random.bounded(int(sizeof specials) - 1)]
                                                    : char(random.bounded(256));
                damaged[random.bounded(damaged.size())] = byte;
            }
            // Every third run is also cut at a random length. No assertion follows, so the test
            // passes if each load returns.
            if (run % 3 == 2)
                damaged.truncate(random.bounded(damaged.size()));
            QTextDocument document;
            loadRtf(damaged, &document);
        }
    }
}

void TestRtfReader::reportsAFileItCannotOpen()
{
    // The fresh working directory holds no help.rtf, so opening it fails.
    WorkingDirectory directory;
    QTextDocument document;
    document.setPlainText("previous");
    try {
        loadRtfFile("help.rtf", &document);
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.text(), "Cannot open file help.rtf");
    }
    // Even when loading fails, the earlier content is cleared.
    QVERIFY(document.isEmpty());
}

void TestRtfReader::cutsShortWhatNoWindowCouldLayOut_data()
{
    QTest::addColumn<QByteArray>("content");

    // 16 bytes repeated 65,536 times gives 1,048,576 bytes in a single paragraph.
    const QByteArray words = QByteArray("water treatment ").repeated(65'536); // 1 MB
    QTest::newRow("one paragraph of a megabyte") << "{\\rtf1\\ansi " + words + "}";
    QTest::newRow("plain text in one line") << words;
    QByteArray fonts = "{\\rtf1\\ansi{\\fonttbl";
    QByteArray text;
    // Each of the 20,000 fonts is used in its own paragraph, so every paragraph needs a new
    // character format.
    for (int f = 0; f < 20'000; ++f) {
        fonts += "{\\f" + QByteArray::number(f) + " Font" + QByteArray::number(f) + ";}";
        text += "\\f" + QByteArray::number(f) + " x\\par ";
    }
    QTest::newRow("twenty thousand fonts") << fonts + "}" + text + "}";

    QFile wmf(QStringLiteral(AOS_FIXTURES_DIR "/pictures/valve.wmf"));
    wmf.open(QIODevice::ReadOnly);
    const QByteArray valve = wmf.readAll();
    // 61440 twips is 42.67 inches, about 1.08 m, in each direction.
    const QByteArray picture = "{\\pict\\wmetafile8\\picwgoal61440\\pichgoal61440 " + valve.toHex() + "}";
    QTest::newRow("forty pictures of a metre") << "{\\rtf1\\ansi " + picture.repeated(40) + "}";
    // Without its end record each is damaged, and shows nothing, but costs its drawing.
    const QByteArray damaged = "{\\pict\\wmetafile8\\picwgoal61440\\pichgoal61440 " + valve.chopped(6).toHex() + "}";
    QTest::newRow("forty damaged pictures of a metre") << "{\\rtf1\\ansi before\\par " + damaged.repeated(40) + "}";
}

void TestRtfReader::cutsShortWhatNoWindowCouldLayOut()
{
    QFETCH(QByteArray, content);

    WorkingDirectory directory;
    directory.write("formula.rtf", content);
    QTextDocument document;
    // Input past the reader's limits is cut short and reported with the same message as a file
    // that cannot be opened.
    try {
        loadRtfFile("formula.rtf", &document);
        QFAIL("loaded whole");
    } catch (const AppError &error) {
        QCOMPARE(error.text(), "Cannot open file formula.rtf");
    }
    // What was read is shown, and stays within what a window lays out at once.
    QVERIFY(!document.isEmpty());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() <= 30'001);
    // The number of distinct formats stays bounded even though the input asks for 20,000 fonts.
    QVERIFY(document.allFormats().size() <= 1'100);
}

// Each {\\*\\fname} group is read to its end only: a font table of a quarter of a million
// of them, none with a ';', loads in one pass.
void TestRtfReader::readsAFontTableOfManyRealNames()
{
    // Entry f0 ends at the ';' after all the \fname groups. The ';' inside f1's \fname group does
    // not end entry f1, which ends at the ';' after that group.
    const QByteArray table = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial CYR"
                             + QByteArray("{\\*\\fname Arial}").repeated(250'000)
                             + ";}{\\f1 Times{\\*\\fname Times New Roman;};}}\\f0 ok\\par}";
    QTextDocument document;
    loadRtf(table, &document);
    QCOMPARE(document.toPlainText(), "ok");
}

void TestRtfReader::withstandsTheHostileFixtures_data()
{
    QTest::addColumn<QString>("path");
    // Each file in the hostile folder becomes one row, named after the file.
    const QDir folder(QStringLiteral(AOS_FIXTURES_DIR "/hostile/rtf"));
    for (const QString &name : folder.entryList(QDir::Files))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestRtfReader::withstandsTheHostileFixtures()
{
    QFETCH(QString, path);
    QTextDocument document;
    // Setting a width makes the document lay itself out, so size() reflects the real layout.
    document.setTextWidth(600);
    try {
        loadRtfFile(path, &document);
    } catch (const AppError &error) {
        // The only error accepted is the cut-short message naming that file.
        QCOMPARE(error.text(), "Cannot open file " + path);
    }
    QVERIFY(document.size().height() > 0); // laid out
}

AOS_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
