/*
 * Qt tests of the question bank file. The file is a count line followed by 11-line records; the
 * tests write it into a temporary working directory through the bankfixture helpers and read it
 * back through QuestionBank, TextReader and cp1251 decoding. They check how the count line is
 * read, that listings and record lookups stop at the records actually present, and that a file
 * without CR is one line. They also check that every access to a missing file fails with the same
 * message, how readAnswerKey consumes numbers across lines, and that dialog type names must match
 * exactly.
 */
#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "bank/questionbank.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QTest>

using namespace aos;
using aos::test::failureOf;
using aos::test::WorkingDirectory;

namespace {

// The 11 lines of a record whose texts name the record's number.
QStringList record(int k, const QString &type = "Basic_Dialog6", const QString &key = "2 0 0")
{
    return test::numberedRecord(k, type, 6, key);
}
// Builds a whole bank: the given count line, then records 1 to records. The count line is free
// text, so a test can write one that disagrees with the records or is not a number.
QStringList bank(const QString &countLine, int records)
{
    QList<int> numbers;
    for (int k = 1; k <= records; ++k)
        numbers << k;
    return test::bankLines(countLine, test::numberedRecords(numbers, "Basic_Dialog6", 6));
}

} // namespace

class TestQuestionBank : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheCountLine_data();
    void readsTheCountLine();
    void listsQuestionTextsInFileOrder();
    void listsNoMoreThanTheFileHolds();
    void readsAnLfOnlyFileAsOneLine();
    void readsARecordByPlace_data();
    void readsARecordByPlace();
    void readsAVeryLongOptionWhole();
    void reportsAMissingBankOnEveryAccess();
    void readsTheAnswerKeyAsThreeNumbers_data();
    void readsTheAnswerKeyAsThreeNumbers();
    void findsDialogTypesByExactName_data();
    void findsDialogTypesByExactName();
};

void TestQuestionBank::readsTheCountLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("count");

    QTest::newRow("number") << QByteArray("3\r\n") << 3LL;
    QTest::newRow("number and a word") << QByteArray("12 questions\r\n") << 12LL;
    QTest::newRow("word first") << QByteArray("questions 12\r\n") << 0LL;
    // Only the leading number of the first line counts. A negative count reads as 0, unlike
    // toNumber, which keeps the sign.
    QTest::newRow("negative") << QByteArray("-4\r\n") << 0LL;
    QTest::newRow("empty file") << QByteArray() << 0LL;
    // 70000 is beyond 16 bits and the count is kept whole.
    QTest::newRow("beyond 16 bits") << QByteArray("70000\r\n") << 70000LL;
}

void TestQuestionBank::readsTheCountLine()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, count);

    WorkingDirectory directory;
    // The bank is opened by a relative name, the same name this directory object wrote.
    directory.write("ptb.txt", content);
    QCOMPARE(QuestionBank("ptb.txt").count(), count);
    // The listing reports the value of the count line as its count, not the number of texts it
    // read.
    QCOMPARE(QuestionBank("ptb.txt").questionTexts().count, count);
}

void TestQuestionBank::listsQuestionTextsInFileOrder()
{
    WorkingDirectory directory;
    QStringList lines = bank("3", 3);
    // This question follows the third record and is still in the file, but the count of 3 stops
    // the listing before it.
    lines << "Вопрос после последнего: не читается";
    directory.writeLines("bou.txt", lines);

    const QuestionBank::Listing listing = QuestionBank("bou.txt").questionTexts();
    QCOMPARE(listing.count, 3);
    QCOMPARE(listing.texts, (QStringList{"Вопрос 1", "Вопрос 2", "Вопрос 3"}));

    // Record 3 starts at line 24.
    TextReader reader("bou.txt");
    // Record 3 comes after the count line and two 11-line records, so 1 + 22 = 23 lines are
    // skipped.
    reader.skipLines(23);
    QCOMPARE(reader.readLine(), "Вопрос 3");
}

void TestQuestionBank::listsNoMoreThanTheFileHolds()
{
    WorkingDirectory directory;
    directory.writeLines("a.txt", bank("5", 2));
    QuestionBank::Listing listing = QuestionBank("a.txt").questionTexts();
    QCOMPARE(listing.count, 5);
    QCOMPARE(listing.texts, (QStringList{"Вопрос 1", "Вопрос 2"}));

    // A count far beyond the records costs nothing.
    directory.writeLines("b.txt", bank("2000000000", 1));
    listing = QuestionBank("b.txt").questionTexts();
    // The stated count is reported as given, even though only one text exists.
    QCOMPARE(listing.count, 2000000000LL);
    QCOMPARE(listing.texts, QStringList{"Вопрос 1"});
}

void TestQuestionBank::readsAnLfOnlyFileAsOneLine()
{
    WorkingDirectory directory;
    // Joined with bare LF, the whole file is one line. Its leading 2 still gives the count, but
    // every record line after it reads as empty.
    directory.write("lf.txt", bank("2", 2).join('\n').toUtf8());
    const QuestionBank lfBank("lf.txt");
    const QuestionBank::Listing listing = lfBank.questionTexts();
    QCOMPARE(listing.count, 2);
    QVERIFY(listing.texts.isEmpty()); // every record is empty
    const QuestionBank::RawRecord first = lfBank.rawRecord(1);
    for (const QByteArray &line : first.lines)
        QVERIFY(line.isEmpty());
}

void TestQuestionBank::readsARecordByPlace_data()
{
    QTest::addColumn<qint64>("place");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << 1LL << "Вопрос 1";
    QTest::newRow("middle") << 2LL << "Вопрос 2";
    QTest::newRow("last") << 3LL << "Вопрос 3";
    // A place below 1 is clamped to the first record.
    QTest::newRow("place 0 reads the first") << 0LL << "Вопрос 1";
    // Past the last record the lines read as empty instead of failing.
    QTest::newRow("beyond the records") << 4LL << "";
    // Even the largest qint64 place reads as empty.
    QTest::newRow("far beyond") << std::numeric_limits<qint64>::max() << "";
}

void TestQuestionBank::readsARecordByPlace()
{
    QFETCH(qint64, place);
    QFETCH(QString, text);

    WorkingDirectory directory;
    directory.writeLines("head.txt", bank("3", 3));
    const QuestionBank head("head.txt");

    const QuestionBank::RawRecord raw = head.rawRecord(place);
    // rawRecord keeps the lines as cp1251 bytes, so they are decoded before comparing.
    QCOMPARE(cp1251::decode(raw.lines[0]), text);
    if (!text.isEmpty()) {
        // The whole record is compared with the one written, using the same clamp as the rows
        // above: place 0 expects record 1.
        const QStringList expected = record(int(place < 1 ? 1 : place));
        for (int line = 0; line < QuestionBank::kRecordLines; ++line)
            QCOMPARE(cp1251::decode(raw.lines[line]), expected[line]);
    }

    // openRecord returns a reader at the record's first line. It must agree with rawRecord at
    // every place, including 0 and past the end.
    TextReader reader = head.openRecord(place);
    QCOMPARE(reader.readLine(), text);
}

void TestQuestionBank::readsAVeryLongOptionWhole()
{
    // The option is 100000 characters long and must come back whole, not cut at some length.
    const QString longOption(100'000, QChar(u'щ'));
    QStringList lines = bank("1", 1);
    // The count line comes first, so file line index 4 is record line index 3, the one checked
    // below.
    lines[4] = longOption;
    WorkingDirectory directory;
    directory.writeLines("xvo2.txt", lines);
    QCOMPARE(cp1251::decode(QuestionBank("xvo2.txt").rawRecord(1).lines[3]), longOption);
}

void TestQuestionBank::reportsAMissingBankOnEveryAccess()
{
    WorkingDirectory directory;
    // Constructing a bank for a missing file does not fail; each access does, with the same
    // message.
    const QuestionBank missing("engineer.txt");
    QCOMPARE(failureOf([&] { missing.count(); }), "File not found");
    QCOMPARE(failureOf([&] { missing.questionTexts(); }), "File not found");
    QCOMPARE(failureOf([&] { missing.openRecord(1); }), "File not found");
    QCOMPARE(failureOf([&] { missing.rawRecord(2); }), "File not found");
}

void TestQuestionBank::readsTheAnswerKeyAsThreeNumbers_data()
{
    QTest::addColumn<QByteArray>("fromKeyLine");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<int>("key3");
    QTest::addColumn<QString>("nextLine");

    // nextLine is what the reader yields after the key, showing how much readAnswerKey consumed.
    QTest::newRow("one key") << QByteArray("1 0 0\r\nОпция\r\n") << true << 1 << 0 << 0 << "Опция";
    QTest::newRow("two keys") << QByteArray("1 4 0\r\nОпция\r\n") << true << 1 << 4 << 0 << "Опция";
    // After the third number the rest of its line is skipped, leaving the reader at the option
    // line.
    QTest::newRow("rest of the line skipped")
        << QByteArray("3 5 0 правильные\r\nОпция\r\n") << true << 3 << 5 << 0 << "Опция";
    QTest::newRow("tabs and extra blanks") << QByteArray("  2\t0   0  \r\nОпция\r\n") << true << 2 << 0 << 0 << "Опция";
    // Numbers are read across line breaks until three are found. The rest of that last line, x
    // included, is then skipped.
    QTest::newRow("keys spread over lines") << QByteArray("1\r\n2 3 x\r\nОпция\r\n") << true << 1 << 2 << 3 << "Опция";
    // At the end of the file the missing numbers read as 0 and the next read is empty.
    QTest::newRow("end of file reads 0") << QByteArray("2") << true << 2 << 0 << 0 << "";
    QTest::newRow("hexadecimal") << QByteArray("$2 0 0\r\nОпция\r\n") << true << 2 << 0 << 0 << "Опция";
    // After one number on its own line, the next line holds option text where a number is
    // expected, and that fails.
    QTest::newRow("option text after one number") << QByteArray("1\r\nОпция\r\n") << false << 0 << 0 << 0 << "";
    // A token that is not a whole number fails here, unlike answerKeyFromLine, which reads a word
    // as 0.
    QTest::newRow("word in the key") << QByteArray("1 x 0\r\n") << false << 0 << 0 << 0 << "";
    QTest::newRow("decimal point") << QByteArray("1.0 0 0\r\n") << false << 0 << 0 << 0 << "";
    // Commas do not separate numbers, so 1,0,0 is a single invalid token.
    QTest::newRow("comma separated") << QByteArray("1,0,0\r\n") << false << 0 << 0 << 0 << "";
}

void TestQuestionBank::readsTheAnswerKeyAsThreeNumbers()
{
    QFETCH(QByteArray, fromKeyLine);
    QFETCH(bool, valid);
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(int, key3);
    QFETCH(QString, nextLine);

    // The text is encoded to cp1251, as a bank file would be, and read from memory.
    TextReader reader = TextReader::fromBytes(cp1251::encode(QString::fromUtf8(fromKeyLine)));
    if (!valid) {
        QCOMPARE(failureOf([&] { readAnswerKey(reader); }), "Invalid numeric input");
        return;
    }
    QCOMPARE(readAnswerKey(reader), (AnswerKey{key1, key2, key3}));
    QCOMPARE(reader.readLine(), nextLine);
}

void TestQuestionBank::findsDialogTypesByExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trainingWindow");
    QTest::addColumn<QString>("examWindow");
    QTest::addColumn<int>("options");

    QTest::newRow("Basic_Dialog6") << "Basic_Dialog6"
                                   << "TBasic_Dialog6"
                                   << "TControl_Dialog" << 6;
    // Basic_Dialog without a number gets the same windows and option count as Basic_Dialog6.
    QTest::newRow("Basic_Dialog") << "Basic_Dialog"
                                  << "TBasic_Dialog6"
                                  << "TControl_Dialog" << 6;
    // Window names are compared exactly as given, including the lower-case d of TControl_dialog8.
    QTest::newRow("Basic_Dialog8") << "Basic_Dialog8"
                                   << "TBasic_Dialog8"
                                   << "TControl_dialog8" << 8;
    QTest::newRow("Basic_Dialog4") << "Basic_Dialog4"
                                   << "TBasic_Dialog4"
                                   << "TControl_Dialog4" << 4;
    QTest::newRow("Basic_Dialog3") << "Basic_Dialog3"
                                   << "TBasic_Dialog3"
                                   << "TControl_Dialog3" << 3;
    QTest::newRow("Basic_Dialog3_short") << "Basic_Dialog3_short"
                                         << "TBasic_Dialog3_short"
                                         << "TControl_Dialog3_short" << 3;
    QTest::newRow("Picture_Dialog3") << "Picture_Dialog3"
                                     << "TPicture_Dialog3"
                                     << "TPicture_Dialog3_control" << 3;
    // An empty exam window marks a type that has no exam window; examinable() is checked to follow
    // it.
    QTest::newRow("Basic_Dialog6_multy") << "Basic_Dialog6_multy"
                                         << "TBasic_Dialog6_multy"
                                         << "" << 6;
    // Both spellings are listed names sharing one training window. Matching is still exact, as the
    // lower-case row shows.
    QTest::newRow("Basic_Dialog6_Multy") << "Basic_Dialog6_Multy"
                                         << "TBasic_Dialog6_multy"
                                         << "" << 6;
    QTest::newRow("Formula_Dialog6") << "Formula_Dialog6"
                                     << "TBasic_Dialog6_equation"
                                     << "" << 6;
    // Lookup is case-sensitive and does not trim blanks, so these rows find no type.
    QTest::newRow("lower case") << "basic_dialog6"
                                << ""
                                << "" << 0;
    QTest::newRow("leading blank") << " Basic_Dialog6"
                                   << ""
                                   << "" << 0;
    QTest::newRow("trailing blank") << "Basic_Dialog6 "
                                    << ""
                                    << "" << 0;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << 0;
}

void TestQuestionBank::findsDialogTypesByExactName()
{
    QFETCH(QString, name);
    QFETCH(QString, trainingWindow);
    QFETCH(QString, examWindow);
    QFETCH(int, options);

    const DialogType *type = findDialogType(name);
    // An empty trainingWindow column marks the rows where no type should be found.
    if (trainingWindow.isEmpty()) {
        QVERIFY(!type);
        return;
    }
    QVERIFY(type);
    QCOMPARE(QString(type->trainingWindow), trainingWindow);
    QCOMPARE(QString(type->examWindow), examWindow);
    QCOMPARE(type->examinable(), !examWindow.isEmpty());
    QCOMPARE(type->optionCount, options);
}

AOS_TEST_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
