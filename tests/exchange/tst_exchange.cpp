/*
 * Qt Test suite for converting question banks between the bank text format and GIFT and Moodle
 * XML. It drives convert, importQuestions, readBankQuestions, bankBytes and the separate converter
 * program. Each test creates its own WorkingDirectory and fills it with sample data, a fixture or
 * bytes it writes itself. The tests pass relative file names to convert and then read the same
 * names through the directory, so they rely on those names resolving inside it while it lives.
 * After a conversion, a test reads back the written bank or exchange file and checks texts, dialog
 * types, keys, slots, pictures and the report's skipped, notes and replaced lists.
 */
#include "bank/bankcheck.h"
#include "bank/dialogtype.h"
#include "exchange/bankquestions.h"
#include "exchange/conversion.h"
#include "platform/apperror.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

using namespace aos;
using namespace aos::exchange;
using namespace Qt::StringLiterals;

namespace {

// The working directory as a copy of the sample data: banks, pictures and formulas.
void copySampleData(const test::WorkingDirectory &directory)
{
    // Walks AOS_DATA_DIR recursively and keeps each file's path relative to it. For example,
    // formulas/a.rtf under the data folder becomes formulas/a.rtf under the working directory, so
    // banks that name pictures and formulas by relative path still find them.
    const QDir data(QStringLiteral(AOS_DATA_DIR));
    QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = directory.path() + u'/' + data.relativeFilePath(source);
        // The parent folders must exist before QFile::copy, which does not create them.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

void copyExchangeFixture(const test::WorkingDirectory &directory, const QString &name)
{
    // The fixture is copied byte for byte under its own name, so its encoding, including any byte
    // order mark or code page 1251 bytes, reaches convert unchanged.
    QFile fixture(QStringLiteral(AOS_FIXTURES_DIR "/exchange/") + name);
    // QVERIFY in a void helper records the failure and returns from this helper only; the calling
    // test carries on without the file.
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    directory.write(name, fixture.readAll());
}

// Lists only the top level of the data folder, since entryList does not recurse. Every .txt file
// counts as a bank except names ending in _surname.txt and l.txt.
QStringList sampleBanks()
{
    QStringList banks;
    for (const QString &name : QDir(QStringLiteral(AOS_DATA_DIR)).entryList({QStringLiteral("*.txt")})) {
        if (!name.endsWith(u"_surname.txt") && name != u"l.txt")
            banks.append(name);
    }
    return banks;
}

// The right options of a key, in any order.
QList<int> rights(const AnswerKey &key)
{
    // Builds the set of right options so that two keys can be compared without regard to the order
    // of key1..key3. Zero or negative fields are dropped, duplicates are kept once and the result
    // is sorted. For example, {3, 1, 3} gives [1, 3] and {0, 0, 0} gives an empty list.
    QList<int> result;
    for (const int option : {key.key1, key.key2, key.key3}) {
        if (option > 0 && !result.contains(option))
            result.append(option);
    }
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

// Each private slot is one test case; a slot with a _data twin runs once per row that twin adds.
class TestExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTextsTypesAndKeysThroughEachFormat_data();
    void keepsTextsTypesAndKeysThroughEachFormat();
    void writesMoodleQuestionXml();
    void writesFormulasAsHtmlWithIndices();
    void importsHandWrittenGift();
    void importsHandWrittenMoodleXml();
    void convertsBetweenMoodleFilesInOtherFolders();
    void refusesCharactersTheCodePageLacks();
    void commandReportsSkippedQuestions();
    void skipsQuestionsWithOldStylePictures();
    void trimsTextsAndReadsSingleAsMoodleDoes();
    void writesOnlyThePicturesOfWrittenQuestions_data();
    void writesOnlyThePicturesOfWrittenQuestions();
    void readsInlineHtmlWrittenBare();
    void carriesFormulaPicturesInMoodleXmlAndListsThemForGift();
    void skipsAnswerBlocksWithoutTildeAsShortAnswers();
    void takesTildeEqualsAsOneRightAnswer();
    void skipsFormulaQuestionsOfFewerThanSixFormulas();
    void takesFormatMarkersOffTexts();
    void notesWeightsTheBankCannotHold();
    void readsAGiftFileSavedInCodePage1251();
    void namesTheQuestionsOfTheFileInReports();
    void exportsRecordsSoThatTheyImportBackTheSame_data();
    void exportsRecordsSoThatTheyImportBackTheSame();
    void replacesCharactersOnlyWhenAsked();
};

void TestExchange::keepsTextsTypesAndKeysThroughEachFormat_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("format");
    // Adds two rows per sample bank, one per exchange format, named for example "ptb.txt via gift"
    // and "ptb.txt via xml".
    for (const QString &bank : sampleBanks()) {
        for (const char *format : {"gift", "xml"})
            QTest::addRow("%s via %s", qPrintable(bank), format) << bank << QString::fromLatin1(format);
    }
}

void TestExchange::keepsTextsTypesAndKeysThroughEachFormat()
{
    QFETCH(QString, bank);
    QFETCH(QString, format);
    test::WorkingDirectory directory;
    copySampleData(directory);
    const QString exchanged = u"exchanged." + format;
    // Round trip: bank to exchange file, then exchange file back to a second bank. Both legs must
    // skip nothing.
    const ConversionReport out = convert(bank, exchanged);
    const ConversionReport back = convert(exchanged, QStringLiteral("back.txt"));
    QVERIFY(out.skipped.isEmpty());
    // On failure, the message is the first skipped note's text, or an empty text if the list is
    // empty.
    QVERIFY2(back.skipped.isEmpty(), qPrintable(back.skipped.value(0).text));

    const QList<BankQuestion> original = readBankQuestions(bank);
    const QList<BankQuestion> returned = readBankQuestions(QStringLiteral("back.txt"));
    // Records must come back in the same order and number, because they are compared index by
    // index.
    QCOMPARE(returned.size(), original.size());
    for (qsizetype k = 0; k < original.size(); ++k) {
        const BankQuestion &before = original[k];
        const BankQuestion &after = returned[k];
        QCOMPARE(after.text, before.text);
        QCOMPARE(after.dialogType, before.dialogType);
        // Keys are compared as sets of right options, so a key written as {2, 1, 0} matches {1, 2,
        // 0}.
        QCOMPARE(rights(after.key), rights(before.key));
        // The dialog type decides how many slots matter; a type name the table does not know fails
        // here rather than in the slot loop.
        const DialogType *type = findDialogType(before.dialogType);
        QVERIFY(type);
        // Only the first optionCount slots are compared; slots beyond the window's options are not
        // part of the check.
        for (int slot = 0; slot < type->optionCount; ++slot)
            QCOMPARE(after.slots[size_t(slot)], before.slots[size_t(slot)]);
    }
}

void TestExchange::writesMoodleQuestionXml()
{
    test::WorkingDirectory directory;
    copySampleData(directory);
    // Converts the ptb.txt sample to Moodle XML and inspects the structure of the result.
    convert(QStringLiteral("ptb.txt"), QStringLiteral("ptb.xml"));

    // Moodle's layout: a quiz of questions, the category first, then multiple choice with
    // a name, a question text and answers carrying fractions; pictures inside.
    QXmlStreamReader xml(directory.read(QStringLiteral("ptb.xml")));
    // The document's root element must be quiz; readNextStartElement positions the reader on it.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), u"quiz");
    QStringList types;
    int answers = 0;
    int pictures = 0;
    while (!xml.atEnd()) {
        // Visits every start element in document order and counts three things: question types,
        // answer elements that carry a fraction attribute, and file elements encoded as base64.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"question")
            types.append(xml.attributes().value(QStringLiteral("type")).toString());
        else if (xml.name() == u"answer" && xml.attributes().hasAttribute(QStringLiteral("fraction")))
            ++answers;
        else if (xml.name() == u"file" && xml.attributes().value(QStringLiteral("encoding")) == u"base64")
            ++pictures;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The first question element must be the category pseudo-question.
    QCOMPARE(types.value(0), u"category");
    // Every bank record becomes exactly one multichoice question.
    QCOMPARE(types.count(QStringLiteral("multichoice")), readBankQuestions(QStringLiteral("ptb.txt")).size());
    // The category is counted in types too, so this asks for more than two fraction-bearing
    // answers per question element on average.
    QVERIFY(answers > types.size() * 2);
    QCOMPARE(pictures, 4 * 3); // four picture questions of three pictures each

    // The external xmllint tool is required. If it is absent the test fails instead of being
    // skipped.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is missing");
    QProcess lint;
    // With --noout, xmllint only parses the file and reports problems through its exit code, so 0
    // means the XML is well-formed.
    lint.start(xmllint, {QStringLiteral("--noout"), directory.path() + u"/ptb.xml"});
    QVERIFY(lint.waitForFinished());
    QCOMPARE(lint.exitCode(), 0);
}

void TestExchange::writesFormulasAsHtmlWithIndices()
{
    test::WorkingDirectory directory;
    copySampleData(directory);
    convert(QStringLiteral("aoy.txt"), QStringLiteral("aoy.gift"));
    const QString gift = QString::fromUtf8(directory.read(QStringLiteral("aoy.gift")));
    // Formula questions keep their window type in a GIFT comment line, because GIFT itself has no
    // such type.
    QVERIFY(gift.contains(u"// aos-type: Formula_Dialog6"));
    QVERIFY(gift.contains(u"<sub>"));
    // GIFT escapes '=' with a backslash, so the span's attributes appear as class\= and title\=.
    // The title keeps the formula's RTF path under formulas/.
    QVERIFY(gift.contains(u"class\\=\"aos-formula\" title\\=\"formulas/"));
}

void TestExchange::importsHandWrittenGift()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("handwritten.gift"));
    const ConversionReport report = convert(QStringLiteral("handwritten.gift"), QStringLiteral("bank.txt"));
    const QList<BankQuestion> bank = readBankQuestions(QStringLiteral("bank.txt"));

    // Only four records are written. The skipped list further down accounts for the other eight
    // questions in the file.
    QCOMPARE(bank.size(), 4);
    QCOMPARE(bank[0].text, u"Чем регенерируют Na-катионитный фильтр: раствором");
    QCOMPARE(bank[0].dialogType, u"Basic_Dialog4");
    QCOMPARE(bank[0].key, (AnswerKey{1, 0, 0}));
    QCOMPARE(bank[0].slots[0], u"поваренной соли");
    // Braces inside an option, once escaped in the GIFT source, survive as literal text.
    QCOMPARE(bank[0].slots[3], u"извести {Ca(OH)2}");
    QCOMPARE(bank[1].text, u"Что означает знак = в формуле pH = 7?");
    QCOMPARE(bank[1].dialogType, u"Basic_Dialog3");
    QCOMPARE(bank[1].key, (AnswerKey{3, 0, 0}));
    QCOMPARE(bank[2].dialogType, u"Basic_Dialog6_multy");
    QCOMPARE(bank[2].key, (AnswerKey{1, 2, 0}));
    QCOMPARE(bank[2].slots[2], u"цвет фильтра");
    QCOMPARE(bank[3].text, u"Какая вода подаётся на взрыхление?");
    QCOMPARE(bank[3].key, (AnswerKey{1, 2, 0}));
    QCOMPARE(bank[3].slots[3], u"дистиллированная & пар");

    // Note numbers are question numbers in the source file, not record numbers. Questions 1, 2, 3
    // and 11 are the four that are written.
    QList<int> skipped;
    for (const ImportNote &note : report.skipped)
        skipped.append(note.number);
    QCOMPARE(skipped, (QList<int>{4, 5, 6, 7, 8, 9, 10, 12}));
    // Indices follow the list above: skipped[7] is question 12 and skipped[6] is question 10.
    QVERIFY(report.skipped[7].text.contains(u"рисунок"));
    QVERIFY(report.skipped[6].text.contains(u"ключ"));
}

void TestExchange::importsHandWrittenMoodleXml()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("handwritten.xml"));
    const ConversionReport report = convert(QStringLiteral("handwritten.xml"), QStringLiteral("bank.txt"));
    const QList<BankQuestion> bank = readBankQuestions(QStringLiteral("bank.txt"));

    // Three records are imported from the XML fixture; the fourth check below covers the skipped
    // ones.
    QCOMPARE(bank.size(), 3);
    QCOMPARE(bank[0].text, u"Какой раствор подают при регенерации Na-катионита?");
    QCOMPARE(bank[0].dialogType, u"Basic_Dialog3");
    QCOMPARE(bank[0].key, (AnswerKey{2, 0, 0}));
    // The "&" arrives as a plain character in the option, with no entity left in it.
    QCOMPARE(bank[0].slots[1], u"соли NaCl & воды");
    QCOMPARE(bank[1].dialogType, u"Basic_Dialog6_multy");
    QCOMPARE(bank[1].key, (AnswerKey{1, 2, 0}));
    QCOMPARE(bank[2].dialogType, u"Picture_Dialog3");
    // Pictures embedded in the XML are saved under pictures/ beside the bank, and the slot names
    // that relative path.
    QCOMPARE(bank[2].slots[0], u"pictures/valve.bmp");
    // A file name from the imported file never leads out of the bank's folder.
    QCOMPARE(bank[2].slots[1], u"pictures/escape.bmp");
    QCOMPARE(bank[2].slots[2], u"pictures/valve.bmp");
    QVERIFY(directory.exists(QStringLiteral("pictures/valve.bmp")));
    QVERIFY(directory.exists(QStringLiteral("pictures/escape.bmp")));
    // Neither the parent folder nor any path outside the working directory receives a picture.
    QVERIFY(!QFile::exists(directory.path() + u"/../escape.bmp"));
    QVERIFY(!QFile::exists(directory.path() + u"/../outside.bmp"));

    // Four questions are skipped, and the first note names the Moodle question type truefalse.
    QCOMPARE(report.skipped.size(), 4);
    QVERIFY(report.skipped[0].text.contains(u"truefalse"));
}

// Pictures taken out of an imported file land beside it, and are looked up there when they
// are written into a file in another folder.
void TestExchange::convertsBetweenMoodleFilesInOtherFolders()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("handwritten.xml"));
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("out")));
    // The target sits in a subfolder, so pictures extracted beside the source must still be found
    // when the XML is written elsewhere.
    const ConversionReport report = convert(QStringLiteral("handwritten.xml"), QStringLiteral("out/copy.xml"));
    QCOMPARE(report.written, 3);

    QXmlStreamReader xml(directory.read(QStringLiteral("out/copy.xml")));
    int pictures = 0;
    while (!xml.atEnd()) {
        // readElementText consumes each file element whole. Only elements with non-empty base64
        // content are counted.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"file"
            && !xml.readElementText().isEmpty())
            ++pictures;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Three embedded files, one per picture slot of the imported picture record.
    QCOMPARE(pictures, 3);
}

void TestExchange::refusesCharactersTheCodePageLacks()
{
    test::WorkingDirectory directory;
    directory.write(QStringLiteral("greek.gift"),
                    QStringLiteral("Что такое Δp? {=перепад давления ~давление ~расход}\n").toUtf8());
    // convert must throw AppError; returning normally means the bank was written, and QFAIL ends
    // the test.
    try {
        convert(QStringLiteral("greek.gift"), QStringLiteral("bank.txt"));
        QFAIL("a bank was written with a character the code page lacks");
    } catch (const AppError &error) {
        // The message names the question number in the file, its title, the part at fault, the
        // code page and the offending characters.
        QVERIFY2(error.text().contains(u"вопрос 1 «Что такое Δp?», текст вопроса: знаки вне кодовой страницы 1251: Δ"),
                 qPrintable(error.text()));
    }
    // No partial bank is left behind when the conversion is refused.
    QVERIFY(!directory.exists(QStringLiteral("bank.txt")));
}

void TestExchange::commandReportsSkippedQuestions()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("handwritten.gift"));
    QProcess command;
    command.setWorkingDirectory(directory.path());
    // Runs the built converter program with the working directory set, so the relative file names
    // resolve there.
    command.start(QStringLiteral(AOS_CONVERT_BINARY), {QStringLiteral("handwritten.gift"), QStringLiteral("bank.txt")});
    QVERIFY(command.waitForFinished());
    // Exit code 1 means the bank was written but some questions were skipped. The summary line on
    // standard output gives 4 written and 8 skipped.
    QCOMPARE(command.exitCode(), 1);
    const QString out = QString::fromUtf8(command.readAllStandardOutput());
    QVERIFY(out.contains(u"Пропущен вопрос 4"));
    QVERIFY(out.contains(u"Записано вопросов: 4, пропущено: 8"));

    // Reusing the same QProcess after waitForFinished starts a new run. A .pdf target gives exit
    // code 2.
    command.start(QStringLiteral(AOS_CONVERT_BINARY), {QStringLiteral("bank.txt"), QStringLiteral("bank.pdf")});
    QVERIFY(command.waitForFinished());
    QCOMPARE(command.exitCode(), 2);
}

// Moodle 1.9 kept a question's picture in <image> and <image_base64>, beside its text.
void TestExchange::skipsQuestionsWithOldStylePictures()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("old-image.xml"));
    const ConversionReport report = convert(QStringLiteral("old-image.xml"), QStringLiteral("bank.txt"));
    // Nothing is written, yet bank.txt is still created, as the folder listing below shows.
    QCOMPARE(report.written, 0);
    QCOMPARE(report.skipped.size(), 1);
    QCOMPARE(report.skipped[0].title, u"Схема");
    QVERIFY2(report.skipped[0].text.contains(u"в тексте вопроса рисунок"), qPrintable(report.skipped[0].text));
    // The listing is sorted by name by default and shows only the source and the bank, so no
    // pictures folder was made for the skipped question.
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("bank.txt"), QStringLiteral("old-image.xml")}));
}

void TestExchange::trimsTextsAndReadsSingleAsMoodleDoes()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("trimmed-answers.xml"));
    // The fixture's texts carry surrounding whitespace that the import trims away, as the checks
    // below show.
    const ConversionReport report = convert(QStringLiteral("trimmed-answers.xml"), QStringLiteral("bank.txt"));
    QVERIFY(report.skipped.isEmpty());
    const QList<BankQuestion> bank = readBankQuestions(QStringLiteral("bank.txt"));
    QCOMPARE(bank.size(), 1);
    QCOMPARE(bank[0].text, u"Чем регенерируют Na-катионит?");
    QCOMPARE(bank[0].slots[0], u"раствором соли");
    QCOMPARE(bank[0].slots[1], u"NaCl");
    QCOMPARE(bank[0].slots[2], u"кислотой");
    // <single>0</single> is "false" to Moodle: all right options must be ticked.
    QCOMPARE(bank[0].dialogType, u"Basic_Dialog6_multy");
    QCOMPARE(bank[0].key, (AnswerKey{1, 2, 0}));
}

void TestExchange::writesOnlyThePicturesOfWrittenQuestions_data()
{
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("written");
    // The first row keeps the fixture's text, so one question is written and one skipped. The
    // second row puts Δ into that text, so convert must throw; written is -1 to mark this.
    QTest::addRow("a question left out") << QStringLiteral("Что закрыть?") << 1;
    QTest::addRow("a bank refused for the code page") << QStringLiteral("Что закрыть при Δp?") << -1;
}

// Pictures are written only for the questions the bank holds, and only when it is written.
void TestExchange::writesOnlyThePicturesOfWrittenQuestions()
{
    QFETCH(QString, firstText);
    QFETCH(int, written);
    test::WorkingDirectory directory;
    QFile fixture(QStringLiteral(AOS_FIXTURES_DIR "/exchange/skipped-pictures.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // Replaces the first question's text in the fixture before writing it as in.xml. In the first
    // row the replacement text is identical, so the file is unchanged.
    directory.write(QStringLiteral("in.xml"),
                    QString::fromUtf8(fixture.readAll()).replace(QStringLiteral("Что закрыть?"), firstText).toUtf8());
    try {
        const ConversionReport report = convert(QStringLiteral("in.xml"), QStringLiteral("bank.txt"));
        // Only reached when convert returns. In the -1 row this comparison fails, as it should.
        QCOMPARE(report.written, written);
        QCOMPARE(report.skipped.size(), 1);
        QCOMPARE(readBankQuestions(QStringLiteral("bank.txt")).value(0).slots[0], u"pictures/valve.bmp");
        QVERIFY(directory.exists(QStringLiteral("pictures/valve.bmp")));
    } catch (const AppError &error) {
        // An exception is acceptable only in the row that expects one. In that row neither the
        // bank nor its picture may exist.
        QVERIFY2(written < 0, qPrintable(error.text()));
        QVERIFY(!directory.exists(QStringLiteral("bank.txt")));
        QVERIFY(!directory.exists(QStringLiteral("pictures/valve.bmp")));
    }
    // In both rows, pictures/left.bmp must never appear.
    QVERIFY(!directory.exists(QStringLiteral("pictures/left.bmp")));
}

void TestExchange::readsInlineHtmlWrittenBare()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("inline-html.xml"));
    const ConversionReport report = convert(QStringLiteral("inline-html.xml"), QStringLiteral("bank.txt"));
    QVERIFY(report.skipped.isEmpty());
    const QList<BankQuestion> bank = readBankQuestions(QStringLiteral("bank.txt"));
    QCOMPARE(bank.size(), 1);
    // Inline HTML is turned into plain text: the entity becomes "&" and the markup around words is
    // dropped.
    QCOMPARE(bank[0].text, u"Какой кислотой регенерируют H-катионит & чем?");
    QCOMPARE(bank[0].slots[0], u"H2SO4");
    QCOMPARE(bank[0].slots[1], u"HNO3");
    // A decoded "<" stays as a literal character in the option.
    QCOMPARE(bank[0].slots[2], u"NaCl < 5 %");
}

// A formula whose RTF holds a picture has no text to travel as: Moodle XML carries its
// drawing, GIFT cannot.
void TestExchange::carriesFormulaPicturesInMoodleXmlAndListsThemForGift()
{
    test::WorkingDirectory directory;
    copySampleData(directory);
    QFile fixture(QStringLiteral(AOS_FIXTURES_DIR "/exchange/formula-with-picture.rtf"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // Puts the RTF fixture into the copied formulas folder, beside the sample formulas the record
    // also names.
    directory.write(QStringLiteral("formulas/with-picture.rtf"), fixture.readAll());
    // Builds a one-record bank by hand: a leading "1", the question text, the dialog type, the key
    // "1 0 0", six formula paths and two empty lines. The first slot is the RTF that holds a
    // picture.
    directory.writeLines(
        QStringLiteral("pictured.txt"),
        {QStringLiteral("1"), QStringLiteral("Какая формула верна?"), QStringLiteral("Formula_Dialog6"),
         QStringLiteral("1 0 0"), QStringLiteral("formulas/with-picture.rtf"),
         QStringLiteral("formulas/capacity_sum.rtf"), QStringLiteral("formulas/capacity_product.rtf"),
         QStringLiteral("formulas/capacity_inverse.rtf"), QStringLiteral("formulas/capacity_swapped.rtf"),
         QStringLiteral("formulas/capacity_no_delta.rtf"), QString(), QString()});

    convert(QStringLiteral("pictured.txt"), QStringLiteral("pictured.xml"));
    QXmlStreamReader xml(directory.read(QStringLiteral("pictured.xml")));
    QString optionHtml;
    QImage drawing;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Keeps the first text element that mentions with-picture, which is the option's HTML. It
        // also decodes the file element named with-picture.png from base64 into an image.
        if (xml.name() == u"text" && optionHtml.isEmpty()) {
            const QString text = xml.readElementText();
            if (text.contains(u"with-picture"))
                optionHtml = text;
        } else if (xml.name() == u"file" && xml.attributes().value(QStringLiteral("name")) == u"with-picture.png") {
            drawing.loadFromData(QByteArray::fromBase64(xml.readElementText().toLatin1()), "PNG");
        }
    }
    // The option must start with the formula span, its title holding the RTF path, wrapping an img
    // whose source points at the embedded PNG.
    QVERIFY2(
        optionHtml.startsWith(
            uR"(<span class="aos-formula" title="formulas/with-picture.rtf"><img src="@@PLUGINFILE@@/with-picture.png")"),
        qPrintable(optionHtml));
    // No object replacement character from the RTF's embedded picture may leak into the HTML.
    QVERIFY(!optionHtml.contains(QChar::ObjectReplacementCharacter));
    QVERIFY(!drawing.isNull());
    QVERIFY(drawing.width() <= 295);
    bool red = false;
    bool dark = false; // the text around the picture
    // Scans every pixel. A pixel such as (220, 30, 30) counts as red; any pixel with lightness
    // below 60 counts as dark. Both must occur.
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            const QColor colour = drawing.pixelColor(x, y);
            red = red || (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60);
            dark = dark || colour.lightness() < 60;
        }
    }
    QVERIFY(red);
    QVERIFY(dark);

    // Imported again, the option is the formula's file; its drawing is not kept as a picture.
    QVERIFY(convert(QStringLiteral("pictured.xml"), QStringLiteral("back.txt")).skipped.isEmpty());
    // Importing again gives back the RTF path in slot 0, and no picture file is created from the
    // PNG.
    QCOMPARE(readBankQuestions(QStringLiteral("back.txt")).value(0).slots[0], u"formulas/with-picture.rtf");
    QVERIFY(!directory.exists(QStringLiteral("pictures/with-picture.png")));

    // GIFT cannot carry the drawing, so the record is skipped, the note names the formula file,
    // and nothing about it reaches the GIFT text.
    const ConversionReport gift = convert(QStringLiteral("pictured.txt"), QStringLiteral("pictured.gift"));
    QCOMPARE(gift.written, 0);
    QCOMPARE(gift.skipped.size(), 1);
    QVERIFY2(gift.skipped[0].text.contains(u"formulas/with-picture.rtf"), qPrintable(gift.skipped[0].text));
    QVERIFY(!directory.read(QStringLiteral("pictured.gift")).contains("with-picture"));
}

// The bank the fixture `name` imports into, with the report; the bank must pass the checker.
struct Imported
{
    QList<BankQuestion> bank;
    ConversionReport report;
};

Imported importFixture(const test::WorkingDirectory &directory, const QString &name,
                       const ConversionOptions &options = {})
{
    copyExchangeFixture(directory, name);
    // Converts into bank.txt with the given options, then reads the bank back.
    Imported imported;
    imported.report = convert(name, QStringLiteral("bank.txt"), options);
    imported.bank = readBankQuestions(QStringLiteral("bank.txt"));
    // The bank checker runs over the imported bank as a training bank. Its first finding is logged
    // for diagnosis.
    const QList<bankcheck::Finding> findings = bankcheck::checkFile(QStringLiteral("bank.txt"),
                                                                    bankcheck::FileKind::TrainingBank);
    if (!findings.isEmpty())
        qWarning() << "the checker rejects the import:" << findings.first().line << findings.first().message;
    // When the checker finds anything, an empty Imported is returned, so the caller's size checks
    // fail.
    return findings.isEmpty() ? imported : Imported{};
}

QList<int> numbersOf(const QList<ImportNote> &notes)
{
    // Collects note numbers in list order and keeps duplicates, so two notes on one question give
    // {2, 2}.
    QList<int> numbers;
    for (const ImportNote &note : notes)
        numbers.append(note.number);
    return numbers;
}

void TestExchange::skipsAnswerBlocksWithoutTildeAsShortAnswers()
{
    test::WorkingDirectory directory;
    const Imported imported = importFixture(directory, QStringLiteral("shortanswer.gift"));
    // Both skipped questions carry the same fixed note text, checked one by one below.
    QCOMPARE(numbersOf(imported.report.skipped), (QList<int>{1, 2}));
    for (const ImportNote &note : imported.report.skipped)
        QCOMPARE(note.text, u"короткий ответ: такие вопросы здесь не ведутся");
    QCOMPARE(imported.bank.size(), 1);
    QCOMPARE(imported.bank[0].slots[0], u"солью");
}

// "~=" is one right answer: no empty option before it, and the checker takes every record.
void TestExchange::takesTildeEqualsAsOneRightAnswer()
{
    test::WorkingDirectory directory;
    const Imported imported = importFixture(directory, QStringLiteral("tildeequals.gift"));
    QCOMPARE(imported.bank.size(), 2);
    // The leading tab of an indented question line is not part of its text.
    QCOMPARE(imported.bank[0].text, u"Чем взрыхляют фильтр?"); // no tab of its indent
    QCOMPARE(imported.bank[0].dialogType, u"Basic_Dialog4");
    QCOMPARE(imported.bank[0].key, (AnswerKey{1, 0, 0}));
    QCOMPARE(imported.bank[0].slots[0], u"водой снизу");
    QCOMPARE(imported.bank[0].slots[3], u"паром");
    QCOMPARE(imported.bank[1].dialogType, u"Basic_Dialog3");
    QCOMPARE(imported.bank[1].key, (AnswerKey{2, 0, 0}));
    QCOMPARE(imported.bank[1].slots[1], u"кальций");
    // Two answers are too few for any window, and say so rather than gaining an empty one.
    QCOMPARE(numbersOf(imported.report.skipped), QList<int>{2});
    QVERIFY(imported.report.skipped[0].text.contains(u"вариантов 2"));
}

// A formula window names a file in each of its six slots: four formulas make no record.
void TestExchange::skipsFormulaQuestionsOfFewerThanSixFormulas()
{
    test::WorkingDirectory directory;
    QString gift = QStringLiteral("// aos-type: Formula_Dialog6\n[html]Какая формула верна? {\n");
    // Builds a Formula_Dialog6 question with only four options. n = 1 gives "=<span ...
    // formulas/f1.rtf ...>f1</span>", and n = 2..4 give "~" lines, each with '=' escaped as GIFT
    // requires.
    for (int n = 1; n <= 4; ++n)
        gift += (n == 1 ? u"=" : u"~")
                + QStringLiteral("<span class\\=\"aos-formula\" title\\=\"formulas/f%1.rtf\">f%1</span>\n").arg(n);
    directory.write(QStringLiteral("formulas.gift"), (gift + u'}').toUtf8());
    const ConversionReport report = convert(QStringLiteral("formulas.gift"), QStringLiteral("bank.txt"));
    // With fewer than six formulas no record is written, and the note says a formula question
    // needs exactly six options with one right.
    QCOMPARE(report.written, 0);
    QCOMPARE(report.skipped.value(0).text, u"вопрос с формулами бывает только из шести вариантов с одним верным");
}

void TestExchange::takesFormatMarkersOffTexts()
{
    test::WorkingDirectory directory;
    const Imported imported = importFixture(directory, QStringLiteral("formatmarkers.gift"));
    QCOMPARE(imported.bank.size(), 2);
    // The question's format marker is removed, leaving only the text after it.
    QCOMPARE(imported.bank[0].text, u"What's between orange and green in the spectrum?");
    QCOMPARE(imported.bank[0].slots[0], u"yellow");
    QCOMPARE(imported.bank[0].slots[1], u"red");
    QCOMPARE(imported.bank[0].slots[2], u"blue");
    QCOMPARE(imported.bank[1].text, u"Что задерживает анионит?");
    QCOMPARE(imported.bank[1].slots[0], u"сульфаты & хлориды");
    QCOMPARE(imported.bank[1].slots[1], u"кальций");
    QCOMPARE(imported.bank[1].slots[2], u"натрий");
    QCOMPARE(imported.bank[1].slots[3], u"[1] железо"); // a bracket that names no format is text
}

void TestExchange::notesWeightsTheBankCannotHold()
{
    test::WorkingDirectory directory;
    const Imported imported = importFixture(directory, QStringLiteral("weights.gift"));
    QCOMPARE(imported.bank.size(), 4);
    // Weights that add up to 100 % are what "tick all right ones" means: no note.
    QCOMPARE(imported.bank[0].dialogType, u"Basic_Dialog6_multy");
    // Two options whose weights add up to 100 % make a multiple-answer record with both right, and
    // the report gets no note for them.
    QCOMPARE(imported.bank[0].key, (AnswerKey{1, 3, 0}));
    QCOMPARE(imported.bank[1].key, (AnswerKey{1, 0, 0}));
    // A partly right option is not made fully right, and the report says how it was taken.
    QCOMPARE(imported.bank[2].dialogType, u"Basic_Dialog3");
    QCOMPARE(imported.bank[2].key, (AnswerKey{1, 0, 0}));
    QCOMPARE(imported.bank[3].key, (AnswerKey{1, 2, 3}));
    // Notes go only to questions 3 and 4, one each, for weights the bank cannot hold.
    QCOMPARE(numbersOf(imported.report.notes), (QList<int>{3, 4}));
    QVERIFY(imported.report.notes[0].text.contains(u"вариант 2 «конденсатом» весит 50 %"));
    QVERIFY(imported.report.notes[0].text.contains(u"взят неверным"));
    QVERIFY(imported.report.notes[1].text.contains(u"весят вместе 150 %"));
    // reportLines prefixes a note with its question number and title in guillemets.
    QVERIFY(reportLines(imported.report).contains(u"Вопрос 3 «Частично»: " + imported.report.notes[0].text));
}

// Notepad's "ANSI" is code page 1251 here: such a file is read as that, and the report says so.
void TestExchange::readsAGiftFileSavedInCodePage1251()
{
    test::WorkingDirectory directory;
    const Imported imported = importFixture(directory, QStringLiteral("ansi.gift"));
    QCOMPARE(imported.bank.size(), 2);
    QCOMPARE(imported.bank[0].text, u"Чем регенерируют Na-катионит?");
    QCOMPARE(imported.bank[1].text, u"Что означает «жёсткость»?");
    QCOMPARE(imported.bank[1].slots[0], u"соли Ca и Mg");
    // Number 0 marks a note about the whole file rather than about one question.
    QCOMPARE(numbersOf(imported.report.notes), QList<int>{0});
    // That file-level note comes first in the report.
    QCOMPARE(reportLines(imported.report).value(0),
             u"Файл не в UTF-8: прочитан как текст в кодовой странице 1251 (Windows)");

    // UTF-8 with the byte order mark Notepad writes is read as UTF-8.
    directory.write(QStringLiteral("bom.gift"), "\xef\xbb\xbf// comment\r\nТест? {=да ~нет ~не знаю}\r\n");
    const ConversionReport report = convert(QStringLiteral("bom.gift"), QStringLiteral("bom.txt"));
    QVERIFY(report.notes.isEmpty());
    QCOMPARE(readBankQuestions(QStringLiteral("bom.txt")).value(0).text, u"Тест?");
}

void TestExchange::namesTheQuestionsOfTheFileInReports()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("messages.gift"));
    // importQuestions only parses, using the directory as the base folder, and writes nothing. It
    // returns the records together with the skipped and notes lists.
    const ImportResult imported = importQuestions(QStringLiteral("messages.gift"), QDir(directory.path()));
    QCOMPARE(numbersOf(imported.skipped), QList<int>{1});
    QCOMPARE(imported.skipped[0].text, u"нет вариантов ответа в фигурных скобках: это описание, а не вопрос");
    // Links and sounds the bank cannot hold are listed with their question.
    QCOMPARE(numbersOf(imported.notes), (QList<int>{2, 2}));
    QVERIFY(imported.notes[0].text.contains(u"из текста вопроса убрана ссылка на «@@PLUGINFILE@@/klapan.mp3»"));
    QVERIFY(imported.notes[1].text.contains(u"из варианта 2 убрана ссылка на «https://example.org/click.wav»"));
    // Only the link is removed from option 2; the words around it stay.
    QCOMPARE(imported.questions.value(0).slots[1], u"щелчок послушать");
    // noteLines lists skipped questions before notes. Skipped lines begin with "Пропущен вопрос",
    // note lines with "Вопрос".
    const QStringList lines = noteLines(imported.skipped, imported.notes);
    QVERIFY(lines.value(0).startsWith(u"Пропущен вопрос 1 «Регенерация ведётся раствором соли.»: "));
    QVERIFY(lines.value(1).startsWith(u"Вопрос 2 «Звук»: "));

    // The third question of the file is the second record: the file's number is given.
    try {
        convert(QStringLiteral("messages.gift"), QStringLiteral("bank.txt"));
        QFAIL("a bank was written with a character the code page lacks");
    } catch (const AppError &error) {
        // Question 1 was skipped, so the file's third question is the bank's second record. The
        // error still gives 3, and the expected text starts with a line break, so it is not the
        // message's first line.
        QVERIFY2(error.text().contains(u"\nвопрос 3 «Δp», текст вопроса: знаки вне кодовой страницы 1251: Δ"),
                 qPrintable(error.text()));
    }
}

void TestExchange::exportsRecordsSoThatTheyImportBackTheSame_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("GIFT") << QStringLiteral("gift");
    QTest::newRow("Moodle XML") << QStringLiteral("xml");
}

// Options that are all right are not all "=" (that is a short answer), and the empty last
// slots of a six-option record are no answers.
void TestExchange::exportsRecordsSoThatTheyImportBackTheSame()
{
    QFETCH(QString, format);
    test::WorkingDirectory directory;
    // Three records built in memory: all three options right in a Basic_Dialog3; one right of four
    // filled slots in a Basic_Dialog6, with two slots left empty; and two right in a
    // Basic_Dialog6_multy.
    const QList<BankQuestion> bank{
        {QStringLiteral("Что верно?"),
         QStringLiteral("Basic_Dialog3"),
         AnswerKey{1, 2, 3},
         {QStringLiteral("одно"), QStringLiteral("другое"), QStringLiteral("третье")}},
        {QStringLiteral("Что промывают?"),
         QStringLiteral("Basic_Dialog6"),
         AnswerKey{4, 0, 0},
         {QStringLiteral("бак"), QStringLiteral("трубу"), QStringLiteral("насос"), QStringLiteral("фильтр")}},
        {QStringLiteral("Что входит?"),
         QStringLiteral("Basic_Dialog6_multy"),
         AnswerKey{1, 2, 0},
         {QStringLiteral("вход"), QStringLiteral("выход")}},
    };
    directory.write(QStringLiteral("bank.txt"), bankBytes(bank));
    const QString exchanged = u"exchanged." + format;
    convert(QStringLiteral("bank.txt"), exchanged);
    const QString written = QString::fromUtf8(directory.read(exchanged));
    // XML gives one answer element per filled slot, 3 + 4 + 2 = 9, with the empty slots of the
    // second record absent. GIFT gives 2 + 3 + 2 = 7 lines starting with a tab and "~".
    QCOMPARE(written.count(format == u"gift" ? u"\t~" : u"<answer "),
             format == u"gift" ? 2 + 3 + 2 : 3 + 4 + 2); // every answer of GIFT but the "=" ones
    // No empty "~" line, and no answer element with empty text, for the unfilled slots.
    QVERIFY(!written.contains(QStringLiteral("\t~\n")));
    QVERIFY(!written.contains(QRegularExpression(QStringLiteral("<answer[^>]*>\\s*<text></text>"))));

    const ConversionReport back = convert(exchanged, QStringLiteral("back.txt"));
    QVERIFY2(back.skipped.isEmpty(), qPrintable(back.skipped.value(0).text));
    const QList<BankQuestion> returned = readBankQuestions(QStringLiteral("back.txt"));
    QCOMPARE(returned.size(), bank.size());
    for (qsizetype k = 0; k < bank.size(); ++k) {
        QCOMPARE(returned[k].dialogType, bank[k].dialogType);
        QCOMPARE(rights(returned[k].key), rights(bank[k].key));
        // Slots are compared whole, so the empty trailing slots must come back empty too.
        QCOMPARE(returned[k].slots, bank[k].slots);
    }
}

void TestExchange::replacesCharactersOnlyWhenAsked()
{
    test::WorkingDirectory directory;
    copyExchangeFixture(directory, QStringLiteral("chemistry.gift"));
    // Without replaceCharacters, the subscript digits stop the conversion and no bank is written.
    try {
        convert(QStringLiteral("chemistry.gift"), QStringLiteral("bank.txt"));
        QFAIL("a bank was written with characters the code page lacks");
    } catch (const AppError &error) {
        QVERIFY(error.text().contains(u"вопрос 1 «H₂SO₄», текст вопроса: знаки вне кодовой страницы 1251: ₂ ₄"));
    }
    QVERIFY(!directory.exists(QStringLiteral("bank.txt")));

    // The same fixture with replaceCharacters set: each character that has a close form in the
    // code page is swapped for it.
    const Imported imported = importFixture(directory, QStringLiteral("chemistry.gift"), {.replaceCharacters = true});
    QCOMPARE(imported.bank.size(), 3);
    QCOMPARE(imported.bank[0].text, u"Какая кислота — H2SO4?");
    QCOMPARE(imported.bank[1].text, u"Какой ион — SO42-?");
    QCOMPARE(imported.bank[1].slots[0], u"сульфат-ион");
    QCOMPARE(imported.bank[1].slots[2], u"“карбонат“");
    QCOMPARE(imported.bank[2].text, u"Где пьют cafe au lait?");
    QCOMPARE(imported.bank[2].slots[2], u"в цехе — нигде");
    // One report entry per question part with replacements, in file order. Each entry lists every
    // pair in the form "from → to".
    QCOMPARE(imported.report.replaced,
             (QStringList{u"вопрос 1 «H₂SO₄», текст вопроса: заменены знаки ₂ → 2, ₄ → 4"_s,
                          u"вопрос 2 «Ионы», текст вопроса: заменены знаки ₄ → 4, ² → 2, ⁻ → -"_s,
                          u"вопрос 2 «Ионы», вариант 1: заменены знаки ‐ → -"_s,
                          u"вопрос 2 «Ионы», вариант 3: заменены знаки ‟ → “"_s,
                          u"вопрос 3 «Кафе», текст вопроса: заменены знаки é → e"_s,
                          u"вопрос 3 «Кафе», вариант 1: заменены знаки é → e"_s,
                          u"вопрос 3 «Кафе», вариант 3: заменены знаки ― → —"_s}));

    // A character with no close form still keeps the bank from being written.
    directory.write(QStringLiteral("greek.gift"), "Что такое Δp? {=перепад ~давление ~расход}\n");
    // Δ has no close form, so even with replacement the conversion throws.
    QVERIFY_THROWS_EXCEPTION(
        AppError, convert(QStringLiteral("greek.gift"), QStringLiteral("greek.txt"), {.replaceCharacters = true}));

    QProcess command;
    command.setWorkingDirectory(directory.path());
    command.start(QStringLiteral(AOS_CONVERT_BINARY),
                  {QStringLiteral("chemistry.gift"), QStringLiteral("command.txt")});
    QVERIFY(command.waitForFinished());
    QCOMPARE(command.exitCode(), 2);
    // Without --replace the program exits with 2 and points to the --replace switch on standard
    // error.
    QVERIFY(QString::fromUtf8(command.readAllStandardError()).contains(u"заменит ключ --replace"));
    command.start(QStringLiteral(AOS_CONVERT_BINARY),
                  {QStringLiteral("--replace"), QStringLiteral("chemistry.gift"), QStringLiteral("command.txt")});
    QVERIFY(command.waitForFinished());
    QCOMPARE(command.exitCode(), 0);
    // With --replace it exits with 0 and prints the replacement lines on standard output.
    QVERIFY(QString::fromUtf8(command.readAllStandardOutput())
                .contains(u"Вопрос 1 «H₂SO₄», текст вопроса: заменены знаки"));
}

AOS_TEST_MAIN(TestExchange)
#include "tst_exchange.moc"
