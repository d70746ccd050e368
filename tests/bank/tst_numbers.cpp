/*
 * Data-driven Qt tests pin down three number-reading rules of the bank. toNumber reads the leading
 * number of a text and yields 0 when none starts it. parseWholeNumber accepts a token only when
 * all of it is a number that fits an int. answerKeyFromLine reads the first three blank-separated
 * numbers of a line into an AnswerKey. Each _data slot fills a table whose rows the matching slot
 * fetches by column name, so column names and types must agree with the QFETCH calls.
 */
#include "bank/answerkey.h"
#include "bank/numbers.h"
#include "support/testmain.h"

#include <QTest>

#include <limits>

using namespace aos;

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsLeadingNumbers_data();
    void convertsLeadingNumbers();
    void parsesWholeTokensOnly_data();
    void parsesWholeTokensOnly();
    void readsTheExamKeyLine_data();
    void readsTheExamKeyLine();
};

void TestNumbers::convertsLeadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    // The column is qint64 because rows go beyond 32 bits and up to the saturated limit.
    QTest::addColumn<qint64>("number");

    QTest::newRow("plain") << "3" << 3LL;
    QTest::newRow("number then a word") << "12 вопросов" << 12LL;
    QTest::newRow("word first") << "вопросов 12" << 0LL;
    QTest::newRow("empty") << "" << 0LL;
    QTest::newRow("leading blanks") << "   7" << 7LL;
    QTest::newRow("leading tab") << "\t7" << 7LL;
    QTest::newRow("minus") << "-5" << -5LL;
    QTest::newRow("plus") << "+5" << 5LL;
    QTest::newRow("sign alone") << "-" << 0LL;
    // A sign must be followed at once by a digit; with a blank between them nothing is read and
    // the result is 0.
    QTest::newRow("blank after sign") << "- 5" << 0LL;
    QTest::newRow("stops at a point") << "3.7" << 3LL;
    QTest::newRow("stops at a letter") << "12abc" << 12LL;
    // A leading $ switches to hexadecimal, so $1F reads 1*16+15 = 31. A sign may come before it,
    // so -$10 gives -16.
    QTest::newRow("hexadecimal") << "$1F" << 31LL;
    QTest::newRow("negative hexadecimal") << "-$10" << -16LL;
    QTest::newRow("dollar alone") << "$" << 0LL;
    // Hexadecimal digits stop at the first character that is not one, so $ag reads only a, which
    // is 10.
    QTest::newRow("hexadecimal stops at g") << "$ag" << 10LL;
    QTest::newRow("beyond 16 bits") << "65537" << 65537LL;
    QTest::newRow("beyond 32 bits") << "4294967297" << 4294967297LL;
    // Overflow saturates instead of wrapping. The negative row expects minus the maximum, not the
    // qint64 minimum.
    QTest::newRow("saturates") << "123456789012345678901234567890" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates negative") << "-123456789012345678901234567890" << -std::numeric_limits<qint64>::max();
    QTest::newRow("leading zeros") << "007" << 7LL;
}

void TestNumbers::convertsLeadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(toNumber(text), number);
}

void TestNumbers::parsesWholeTokensOnly_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("valid");

    QTest::newRow("digit") << "2" << 2 << true;
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("signed") << "-1" << -1 << true;
    QTest::newRow("hexadecimal") << "$A" << 10 << true;
    QTest::newRow("trailing letter") << "2x" << 0 << false;
    QTest::newRow("word") << "Ответ" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("sign alone") << "+" << 0 << false;
    QTest::newRow("decimal point") << "1.0" << 0 << false;
    // 4294967296 is 2^32 and does not fit an int, so the token is refused instead of truncated.
    QTest::newRow("beyond 32 bits") << "4294967296" << 0 << false;
}

void TestNumbers::parsesWholeTokensOnly()
{
    QFETCH(QString, token);
    QFETCH(int, number);
    QFETCH(bool, valid);

    // Only a valid token has a value to compare; the number column of invalid rows is 0 and is
    // never read.
    const std::optional<int> parsed = parseWholeNumber(token);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, number);
}

void TestNumbers::readsTheExamKeyLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<int>("key3");

    QTest::newRow("one key") << "2 0 0" << 2 << 0 << 0;
    QTest::newRow("two keys") << "1 4 0" << 1 << 4 << 0;
    QTest::newRow("missing numbers are 0") << "3" << 3 << 0 << 0;
    QTest::newRow("empty line") << "" << 0 << 0 << 0;
    QTest::newRow("several blanks") << "  3   5  0" << 3 << 5 << 0;
    QTest::newRow("only the first three") << "1 2 3 4" << 1 << 2 << 3;
    // A word keeps its place and reads as 0, so the later numbers are not shifted left.
    QTest::newRow("word reads as 0") << "x 2 3" << 0 << 2 << 3;
}

void TestNumbers::readsTheExamKeyLine()
{
    QFETCH(QString, line);
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(int, key3);
    // The extra parentheses stop the commas in the braced initializer from splitting the macro's
    // arguments.
    QCOMPARE(answerKeyFromLine(line), (AnswerKey{key1, key2, key3}));
}

AOS_TEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
