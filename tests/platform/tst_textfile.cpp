/*
 * Checks the text-file layer. TextReader splits code-page 1251 bytes into lines by its line-end
 * rules, TextLines builds the bytes to save, cp1251 converts between bytes and characters, and
 * utf8 appends UTF-8. Lines end at CR LF or a lone CR, a lone LF stays in the text, and Ctrl-Z
 * ends the file. Reading past the end gives empty lines and no tokens. readLineViews hands out
 * lines in batches and must give the same bytes as readRawLine called once per line.
 */
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/utf8.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <array>

using namespace aos;
using aos::test::WorkingDirectory;

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsLinesByTheLineEndRules_data();
    void readsLinesByTheLineEndRules();
    void readsPastTheEndAsEmptyLines();
    void readsAVeryLongLineWhole();
    void reportsAMissingFile();
    void decodesEveryByteAndWritesItBack();
    void agreesWithQtsConverterOnEveryByteAndCharacter();
    void writesUnencodableCharactersAsQuestionMarks_data();
    void writesUnencodableCharactersAsQuestionMarks();
    void writesEveryLineWithCrLf();
    void readsTokensAcrossLines();
    void readsManyLinesAtOnceAsOneByOne_data();
    void readsManyLinesAtOnceAsOneByOne();
    void appendsUtf8AsQtWritesIt_data();
    void appendsUtf8AsQtWritesIt();
};

void TestTextFile::readsLinesByTheLineEndRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("3\r\n\xc2\xee\xef\xf0\xee\xf1\r\n") << QStringList{"3", "Вопрос"};
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("no line end at the end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // A lone LF stays inside its line, so a file that uses only LF ends is read as one line
    // holding all of them.
    QTest::newRow("LF alone is text") << QByteArray("a\nb\r\nc") << QStringList{"a\nb", "c"};
    QTest::newRow("LF-only file is one line")
        << QByteArray("3\nq\nBasic_Dialog6\n") << QStringList{"3\nq\nBasic_Dialog6\n"};
    QTest::newRow("LF before CR is text") << QByteArray("a\n\r\nb") << QStringList{"a\n", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    // The first CR ends "a", and the CR LF that follows ends an empty line.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    // The literal is split after \x1a so the next letter is not taken into the hex escape. Ctrl-Z
    // stops reading in the middle of a line, so "b" is the last line and the rest is ignored.
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("a\r\nb\x1a"
                                                        "c\r\nd\r\n")
                                          << QStringList{"a", "b"};
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a"
                                                "a\r\n")
                                  << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // The explicit length of 9 keeps the NUL byte and everything after it, which a plain char*
    // constructor would cut off.
    QTest::newRow("control bytes and 0x98 are text")
        << QByteArray("\x01\x02\t\x1f\x98\x00z\r\n", 9)
        << QStringList{QString::fromUtf16(u"\u0001\u0002\t\u001f\u0098") + QChar(0) + u'z'};
    QTest::newRow("cp1251 letters") << QByteArray("\xc2\xe5\xf0\xed\xee \xb9\xb8") << QStringList{"Верно №ё"};
}

void TestTextFile::readsLinesByTheLineEndRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);

    WorkingDirectory directory;
    directory.write("bank.txt", content);
    // Each row lists the bytes on disk and the lines expected in order. After the last expected
    // line the reader must be at its end.
    TextReader reader("bank.txt");
    for (const QString &expected : lines)
        QCOMPARE(reader.readLine(), expected);
    QVERIFY(reader.atEnd());
}

void TestTextFile::readsPastTheEndAsEmptyLines()
{
    TextReader reader = TextReader::fromBytes("only\r\n");
    QCOMPARE(reader.readLine(), "only");
    for (int i = 0; i < 5; ++i) {
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.readLine(), QString());
        QCOMPARE(reader.readRawLine(), QByteArray());
    }
    // The count is far beyond the file, so skipping has to stop at the end rather than count
    // through it.
    reader.skipLines(1'000'000'000'000LL); // returns at once
    QCOMPARE(reader.readToken(), std::nullopt);
}

void TestTextFile::readsAVeryLongLineWhole()
{
    // A single line of 100 005 characters, written through TextLines, must come back whole, with
    // the following line still intact after it.
    const QString longLine = QString(100'000, QChar(u'ж')) + u"конец";
    WorkingDirectory directory;
    TextLines lines;
    lines.add(longLine);
    lines.add(u"next");
    directory.write("long.txt", lines.bytes());

    TextReader reader("long.txt");
    QCOMPARE(reader.readLine(), longLine);
    QCOMPARE(reader.readLine(), "next");
}

void TestTextFile::reportsAMissingFile()
{
    WorkingDirectory directory;
    // The constructor itself opens the file and throws on a missing one, so QFAIL is reached only
    // if nothing was thrown.
    try {
        TextReader reader("absent.txt");
        QFAIL("a missing file was read");
    } catch (const AppError &error) {
        QCOMPARE(error.text(), "File not found");
    }
}

void TestTextFile::decodesEveryByteAndWritesItBack()
{
    // Every byte but the line end and end-of-file marks is text and survives a round trip.
    QByteArray allBytes;
    // This gives 253 bytes: all 256 values except CR, LF and Ctrl-Z, which the reader treats as
    // marks.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n' && b != 0x1a)
            allBytes += char(b);
    }
    const QString text = cp1251::decode(allBytes);
    QCOMPARE(text.size(), allBytes.size());
    // 0x98 sits three places earlier in the array because CR, LF and Ctrl-Z, all below it, were
    // left out. It decodes to U+0098.
    QCOMPARE(text.at(0x98 - 3), QChar(0x98));

    TextLines lines;
    lines.add(text);
    // Encoding the decoded text gives back exactly the original bytes, and TextLines adds the CR
    // LF.
    QCOMPARE(lines.bytes(), allBytes + "\r\n");
}

void TestTextFile::agreesWithQtsConverterOnEveryByteAndCharacter()
{
    QStringDecoder decoder("windows-1251");
    QVERIFY(decoder.isValid());
    // Decoding must match Qt's windows-1251 decoder on each of the 256 single bytes.
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        QCOMPARE(cp1251::decode(byte), decoder.decode(byte));
    }
    // Qt writes Ctrl-Z for a character the code page lacks, and nothing for a byte-order
    // mark; the system writes "?" for either.
    QStringEncoder encoder("windows-1251");
    // Every UTF-16 unit is checked except surrogates, which do not stand alone as characters.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QChar character{char16_t(c)};
        // resetState keeps each character's encoding independent of the one before.
        encoder.resetState();
        QByteArray expected = encoder.encode(QStringView(&character, 1));
        if (expected.size() != 1 || (expected == "\x1a" && c != 0x1a))
            expected = "?";
        QCOMPARE(cp1251::encode(QStringView(&character, 1)), expected);
    }
}

void TestTextFile::writesUnencodableCharactersAsQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("unencodable"); // as listed before saving, each once

    // Each unencodable character becomes one "?". unencodable lists every such character once, in
    // the order it first appears, so the two Δ give a single entry.
    QTest::newRow("Greek letter") << QString("Δp ≤ 0,1 МПа, Δt") << QByteArray("?p ? 0,1 \xcc\xcf\xe0, ?t")
                                  << QStringList{"Δ", "≤"};
    // The emoji takes two UTF-16 units but still yields one "?" and one list entry.
    QTest::newRow("emoji is one character") << QString::fromUtf8("a\xf0\x9f\x98\x80"
                                                                 "b")
                                            << QByteArray("a?b") << QStringList{QString::fromUtf8("\xf0\x9f\x98\x80")};
    QTest::newRow("signs the code page holds")
        << QString("№ € « » — … ?") << QByteArray("\xb9 \x88 \xab \xbb \x97 \x85 ?") << QStringList{};
    // A real Ctrl-Z in the text is written as its own byte rather than "?", and only α is
    // reported.
    QTest::newRow("Ctrl-Z in the text stays") << QString("a\x1a"
                                                         "α")
                                              << QByteArray("a\x1a?") << QStringList{"α"};
}

void TestTextFile::writesUnencodableCharactersAsQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, unencodable);
    QCOMPARE(cp1251::encode(text), bytes);
    QCOMPARE(cp1251::unencodable(text), unencodable);
}

void TestTextFile::writesEveryLineWithCrLf()
{
    TextLines lines;
    lines.add(u"Вопрос");
    lines.add(u"");
    // A CR inside the text is written as it is, and only the end of each line becomes CR LF.
    // addRaw takes bytes that are already encoded and adds just the line end.
    lines.add(u" Правильный ответ первый\r                  второй");
    lines.addRaw("\xc2\xe5\xf0\xed\xee");
    QCOMPARE(
        lines.bytes(),
        QByteArray("\xc2\xee\xef\xf0\xee\xf1\r\n\r\n \xcf\xf0\xe0\xe2\xe8\xeb\xfc\xed\xfb\xe9 \xee\xf2\xe2\xe5\xf2 "
                   "\xef\xe5\xf0\xe2\xfb\xe9\r                  \xe2\xf2\xee\xf0\xee\xe9\r\n\xc2\xe5\xf0\xed\xee\r\n"));
}

void TestTextFile::readsTokensAcrossLines()
{
    // Tokens are separated by spaces, tabs and line ends, and empty lines are passed over while
    // looking for the next token.
    TextReader reader = TextReader::fromBytes("  2\t4\r\n\r\n 0x\x01y rest\r\nnext");
    QCOMPARE(reader.readToken(), "2");
    QCOMPARE(reader.readToken(), "4");
    QCOMPARE(reader.readToken(), "0x");      // a control character ends a token
    QCOMPARE(reader.readToken(), QString()); // and starts an empty one
    // After a token the reader sits mid-line, so readRawLine returns the rest of that line,
    // starting at the control character that stopped the token.
    QCOMPARE(reader.readRawLine(), "\x01y rest");
    QCOMPARE(reader.readToken(), "next");
    // At the end readToken gives nullopt, which differs from the empty QString of an empty token.
    QCOMPARE(reader.readToken(), std::nullopt);
}

// Lines read many at a time, their ends found a stretch of bytes at a time, are the lines read
// one by one: lines of every length up to past two stretches, CR alone, CR LF split across
// stretches, a stretch of 64 line ends, the line-end rules, and the rest of a file after a
// token.
void TestTextFile::readsManyLinesAtOnceAsOneByOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("tokensFirst");

    QByteArray stretches;
    // Lengths run from 0 to 140, each line one repeated letter. Lengths divisible by 3 end with a
    // lone CR and the rest with CR LF, so length 4 gives "eeee" then CR LF and length 3 gives
    // "ddd" then CR.
    for (int length = 0; length <= 140; ++length)
        stretches += QByteArray(length, char('a' + length % 26)) + (length % 3 ? "\r\n" : "\r");
    QTest::newRow("every length") << stretches + "tail without a line end" << 0;
    QTest::newRow("ends with CR LF") << stretches << 0;
    // The line of 60 spaces ends in a token, so one readToken leaves both readers mid-line before
    // the lines are compared.
    QTest::newRow("after a token") << QByteArray(60, ' ') + "x\r\n" + stretches << 1;
    QTest::newRow("a stretch of line ends") << QByteArray(200, '\r') + "x" << 0;
    QTest::newRow("LF alone and CR CR LF") << QByteArray("a\nb\r\r\n\n\r\nc\r") << 0;
    QTest::newRow("Ctrl-Z") << stretches
                                   + "a\r\nb\x1a"
                                     "c\r\n"
                            << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestTextFile::readsManyLinesAtOnceAsOneByOne()
{
    QFETCH(QByteArray, content);
    QFETCH(int, tokensFirst);

    TextReader oneByOne = TextReader::fromBytes(content);
    TextReader manyAtOnce = TextReader::fromBytes(content);
    // Both readers take the same tokens first, so the line comparison starts from the same place
    // in each.
    for (int i = 0; i < tokensFirst; ++i)
        QCOMPARE(manyAtOnce.readToken(), oneByOne.readToken());
    QList<QByteArray> expected;
    while (!oneByOne.atEnd())
        expected.append(oneByOne.readRawLine());

    // The fewest places a call takes, so that lines are cut off by a full list.
    QList<QByteArray> lines;
    std::array<QByteArrayView, 64> batch;
    // readLineViews fills at most 64 views and returns how many it filled, and a return of 0 ends
    // the loop. Each view is copied into its own array as soon as it is read.
    while (const qsizetype count = manyAtOnce.readLineViews(batch.data(), qsizetype(batch.size()))) {
        for (qsizetype i = 0; i < count; ++i)
            lines.append(batch[size_t(i)].toByteArray());
    }
    QCOMPARE(lines, expected);
    QVERIFY(manyAtOnce.atEnd());
}

void TestTextFile::appendsUtf8AsQtWritesIt_data()
{
    QTest::addColumn<QString>("text");
    // units builds a QString from raw UTF-16 units, so a row can hold lone or misordered
    // surrogates.
    const auto units = [](std::initializer_list<char16_t> codes) {
        QString text;
        for (const char16_t code : codes)
            text += QChar(code);
        return text;
    };
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII and Cyrillic") << QStringLiteral("Вопрос 12: \"Na\"-катионит\t№");
    QTest::newRow("three bytes") << QStringLiteral("≥ 5 мг·экв/л €");
    QTest::newRow("a pair") << units({u'a', 0xd83d, 0xde00, u'b'});
    QTest::newRow("lone high, then a letter") << units({0xd800, u'c'});
    QTest::newRow("lone low") << units({u'a', 0xdc00});
    QTest::newRow("high at the end") << units({u'a', 0xdbff});
    QTest::newRow("two highs, then a low") << units({0xd800, 0xd801, 0xdc01});
    QTest::newRow("noncharacters") << units({0xfffe, 0xffff, 0xfdd0});
}

// Hashes and rows of the archive were made with toUtf8(): the bytes must not differ.
void TestTextFile::appendsUtf8AsQtWritesIt()
{
    QFETCH(QString, text);
    QByteArray out("до:");
    utf8::append(out, text);
    // The prefix shows that append adds after the bytes already there instead of overwriting them.
    QCOMPARE(out, "до:" + text.toUtf8());
    // encodedSize must give the same byte count that toUtf8 produces for the same text.
    QCOMPARE(utf8::encodedSize(text), text.toUtf8().size());
}

AOS_TEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
