/*
 * Checks where windows appear when shown. A dialog with no position of its own must come back to
 * the same place each time it is hidden and shown again, and must keep a place the user moved it
 * to. A widget passed to form::centreWhenFirstShown must open with its frame near the centre of
 * its screen's available area.
 */
#include "support/testmain.h"
#include "widgets/formkit.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

using namespace aos;

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWindowShownAgainComesBackWhereItStood();
    void aWindowToCentreOpensInTheMiddleOfTheScreen();
};

void TestWindowPlacement::aWindowShownAgainComesBackWhereItStood()
{
    // A dialog with no place of its own, as the question list and the exam windows are.
    QDialog window;
    window.resize(600, 400);
    QList<QPoint> places;
    for (int showing = 0; showing < 3; ++showing) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        places.append(window.pos());
        window.hide();
    }
    // All three showings must land where the first one did.
    QCOMPARE(places, QList<QPoint>(3, places.first()));

    // Where the user moved it, it stays.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Any offset from the first place proves the moved position is kept rather than worked out
    // again.
    const QPoint moved = places.first() + QPoint(37, 23);
    window.move(moved);
    window.hide();
    window.show();
    QCOMPARE(window.pos(), moved);
}

void TestWindowPlacement::aWindowToCentreOpensInTheMiddleOfTheScreen()
{
    QWidget window;
    window.resize(500, 300);
    form::centreWhenFirstShown(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint offCentre = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    // Both offsets together must come to 30 pixels or less. On failure the message gives them, as
    // in "12, -5".
    QVERIFY2(offCentre.manhattanLength() <= 30,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

AOS_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
