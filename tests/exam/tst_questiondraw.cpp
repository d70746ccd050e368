/*
 * Tests three pure functions of the question draw: the Russian word for a number of questions, the
 * number of questions decided from the field text and the bank size, and the draw of distinct
 * 1-based places in the order drawn. The data rows trace the rules by example, and the draw is
 * checked with a fixed seed so the order can be compared between runs.
 */
#include "exam/questiondraw.h"
#include "support/testmain.h"

#include <QSet>
#include <QTest>

using namespace aos;

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesTheQuestionCount_data();
    void decidesTheQuestionCount();
    void drawsDifferentPlacesInDrawOrder_data();
    void drawsDifferentPlacesInDrawOrder();
    void namesTheCountInRussian_data();
    void namesTheCountInRussian();
};

void TestQuestionDraw::namesTheCountInRussian_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("word");
    // The rows follow the Russian plural: a number ending in 1, except 11, takes "вопрос"; one
    // ending in 2 to 4, except 12 to 14, takes "вопроса"; any other takes "вопросов". So 21 gives
    // "вопрос" and 111 gives "вопросов".
    for (const qint64 count : {1, 21, 101, 1001})
        QTest::addRow("%lld", count) << count << "вопрос";
    for (const qint64 count : {2, 3, 4, 22, 34, 102})
        QTest::addRow("%lld", count) << count << "вопроса";
    for (const qint64 count : {0, 5, 11, 12, 14, 19, 20, 111, 112, 1000})
        QTest::addRow("%lld", count) << count << "вопросов";
}

void TestQuestionDraw::namesTheCountInRussian()
{
    QFETCH(qint64, count);
    QFETCH(QString, word);
    QCOMPARE(questionsWord(count), word);
}

void TestQuestionDraw::decidesTheQuestionCount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("bankSize");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("defaulted");

    // The count is the field's leading integer, capped at half the bank rounded down: "9" with 11
    // gives 5 and "5" with 1 gives 0. No leading digit, a minus sign or a leading blank gives 0,
    // and 65539 is not cut to 16 bits. An empty field defaults to 3 and is marked defaulted. That
    // default is capped by the bank size, not by half of it: a bank of 4 gives 3 and a bank of 2
    // gives 2.
    QTest::newRow("capped at half the bank") << "7" << 10LL << 5LL << false;
    QTest::newRow("within the cap") << "4" << 10LL << 4LL << false;
    QTest::newRow("odd bank rounds down") << "9" << 11LL << 5LL << false;
    QTest::newRow("zero") << "0" << 10LL << 0LL << false;
    QTest::newRow("bank of one") << "5" << 1LL << 0LL << false;
    QTest::newRow("digits then letters") << "4abc" << 20LL << 4LL << false;
    QTest::newRow("letters") << "abc" << 20LL << 0LL << false;
    QTest::newRow("negative asks nothing") << "-3" << 20LL << 0LL << false;
    QTest::newRow("no wrap at 65536") << "65539" << 200000LL << 65539LL << false;
    QTest::newRow("empty field") << "" << 10LL << 3LL << true;
    QTest::newRow("empty field, default not capped") << "" << 4LL << 3LL << true;
    QTest::newRow("empty field, bank of two") << "" << 2LL << 2LL << true;
    QTest::newRow("empty field, empty bank") << "" << 0LL << 0LL << true;
    QTest::newRow("blank field is not empty") << " " << 10LL << 0LL << false;
}

void TestQuestionDraw::decidesTheQuestionCount()
{
    QFETCH(QString, field);
    QFETCH(qint64, bankSize);
    QFETCH(qint64, count);
    QFETCH(bool, defaulted);

    const QuestionCount decided = questionCount(field, bankSize);
    QCOMPARE(decided.count, count);
    QCOMPARE(decided.defaulted, defaulted);
}

void TestQuestionDraw::drawsDifferentPlacesInDrawOrder_data()
{
    QTest::addColumn<qint64>("bankSize");
    QTest::addColumn<qint64>("count");

    QTest::newRow("half of ten") << 10LL << 5LL;
    QTest::newRow("the whole bank") << 6LL << 6LL;
    QTest::newRow("one of one") << 1LL << 1LL;
    QTest::newRow("none") << 10LL << 0LL;
    QTest::newRow("large") << 10000LL << 5000LL;
}

void TestQuestionDraw::drawsDifferentPlacesInDrawOrder()
{
    QFETCH(qint64, bankSize);
    QFETCH(qint64, count);

    // A fixed seed makes the draw repeatable, so the second draw below can be compared to this
    // one.
    QRandomGenerator random(12345);
    const QList<qint64> drawn = drawQuestions(bankSize, count, random);
    QCOMPARE(drawn.size(), count);
    const QSet<qint64> distinct(drawn.begin(), drawn.end());
    QCOMPARE(distinct.size(), count);
    for (const qint64 place : drawn)
        QVERIFY(place >= 1 && place <= bankSize);
    if (count == bankSize)
        QVERIFY(distinct.contains(bankSize)); // the last question can be drawn

    // The same seed gives the same order: the list is kept as drawn, not sorted.
    QRandomGenerator again(12345);
    QCOMPARE(drawQuestions(bankSize, count, again), drawn);
    // With five or more places and this seed, a sorted result would show that the draw order had
    // been lost.
    if (count >= 5)
        QVERIFY(!std::is_sorted(drawn.begin(), drawn.end()));
}

AOS_TEST_MAIN(TestQuestionDraw)
#include "tst_questiondraw.moc"
