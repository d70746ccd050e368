#include "support/testmain.h"
#include "widgets/columnfit.h"

#include <QTest>

using namespace aos;

class TestColumnFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharesTheRoomByContents_data();
    void sharesTheRoomByContents();
};

void TestColumnFit::sharesTheRoomByContents_data()
{
    QTest::addColumn<QList<int>>("needed");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("widths");

    // Column 1 takes what is left over.
    QTest::newRow("room to spare") << QList<int>{30, 200, 150, 60} << 500 << QList<int>{30, 260, 150, 60};
    QTest::newRow("just enough") << QList<int>{30, 200, 150, 60} << 440 << QList<int>{30, 200, 150, 60};
    // Short of room: the long texts give up width, the widest first; the number and the
    // years stay whole.
    QTest::newRow("the widest is cut") << QList<int>{30, 300, 250, 60} << 600 << QList<int>{30, 260, 250, 60};
    QTest::newRow("the two widest are cut") << QList<int>{30, 300, 250, 60} << 400 << QList<int>{30, 155, 155, 60};
    QTest::newRow("short columns are never cut") << QList<int>{130, 300, 140} << 400 << QList<int>{130, 130, 140};
    // Never below a width at which a cut text still shows something.
    QTest::newRow("far too narrow") << QList<int>{30, 300, 250, 60} << 100 << QList<int>{30, 48, 48, 60};
}

void TestColumnFit::sharesTheRoomByContents()
{
    QFETCH(QList<int>, needed);
    QFETCH(int, available);
    QFETCH(QList<int>, widths);
    QCOMPARE(form::fittedColumnWidths(needed, available, 1), widths);
}

AOS_TEST_MAIN(TestColumnFit)
#include "tst_columnfit.moc"
