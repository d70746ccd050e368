/*
 * Checks the input-blocking helpers showModal, isBlockedByModal, holdInput, releaseInput and
 * isHeldBack. Each test builds ClickWindow dialogs whose counters record which presses reached
 * them. It then arms a zero-delay timer, which runs inside showModal's loop, and checks the counts
 * and blocking state after showModal returns. The rules tested: windows already shown are blocked
 * but windows shown from inside are not, a nested modal blocks the outer one, and showModal
 * returns the done() code, or 0 after a close or a deletion. A hold admits the window its
 * predicate accepts and the dialogs it owns.
 */
#include "support/testmain.h"
#include "widgets/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// A window with one button that counts its clicks.
class ClickWindow : public QDialog
{
public:
    // The name serves as both the object name and the button caption.
    explicit ClickWindow(const QString &name)
    {
        setObjectName(name);
        button = new QPushButton(name, this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(button);
        // A count of zero means every press on the button was blocked before reaching it.
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    }

    QPushButton *button;
    int clicks = 0;
};

class TestModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocksTheWindowsOpenBeforeAndNotThoseShownFromInside();
    void nestedModalWindowBlocksItsOpener();
    void returnsTheDialogResultAndUnblocksOnClose();
    void returnsWhenTheWindowIsDestroyed();
    void windowHiddenAndShownAgainDuringTheModalStateIsUsable();
    void aHoldAdmitsItsWindowsAndWhatTheyOwn();
};

void TestModal::blocksTheWindowsOpenBeforeAndNotThoseShownFromInside()
{
    ClickWindow opener(QStringLiteral("opener"));
    ClickWindow modal(QStringLiteral("modal"));
    ClickWindow shownLater(QStringLiteral("shownLater"));
    // Like a category window that shows a further window from its button.
    connect(modal.button, &QPushButton::clicked, &shownLater, &QWidget::show);
    opener.show();

    // Inside the modal loop, the opener's click and Space press must both be blocked. The modal's
    // click shows shownLater, and because shownLater appears from inside, its click counts.
    QTimer::singleShot(0, &modal, [&] {
        QTest::mouseClick(opener.button, Qt::LeftButton);
        QTest::mouseClick(modal.button, Qt::LeftButton);
        QTest::mouseClick(shownLater.button, Qt::LeftButton);
        QTest::keyClick(opener.button, Qt::Key_Space);
        modal.close();
    });
    aos::showModal(&modal);

    QCOMPARE(opener.clicks, 0);
    QCOMPARE(modal.clicks, 1);
    QVERIFY(shownLater.isVisible());
    QCOMPARE(shownLater.clicks, 1);
    // Once the modal closes, the opener is unblocked, and the click on the following line brings
    // its count to 1.
    QVERIFY(!aos::isBlockedByModal(&opener));
    QTest::mouseClick(opener.button, Qt::LeftButton);
    QCOMPARE(opener.clicks, 1);
}

void TestModal::nestedModalWindowBlocksItsOpener()
{
    ClickWindow first(QStringLiteral("first"));
    ClickWindow second(QStringLiteral("second"));
    bool firstBlockedWhileSecondOpen = false;
    bool firstUsableAfterSecondClosed = false;

    // The timers are nested so the outer one runs inside first's loop and the inner one inside
    // second's.
    QTimer::singleShot(0, &first, [&] {
        QTimer::singleShot(0, &second, [&] {
            QTest::mouseClick(first.button, Qt::LeftButton);
            firstBlockedWhileSecondOpen = aos::isBlockedByModal(&first) && first.clicks == 0;
            QTest::mouseClick(second.button, Qt::LeftButton);
            second.close();
        });
        aos::showModal(&second);
        // Back in first's loop after second closed, first accepts clicks again.
        QTest::mouseClick(first.button, Qt::LeftButton);
        firstUsableAfterSecondClosed = first.clicks == 1;
        first.close();
    });
    aos::showModal(&first);

    QVERIFY(firstBlockedWhileSecondOpen);
    QVERIFY(firstUsableAfterSecondClosed);
    QCOMPARE(second.clicks, 1);
}

void TestModal::returnsTheDialogResultAndUnblocksOnClose()
{
    ClickWindow modal(QStringLiteral("modal"));
    // done(7) makes showModal return 7.
    QTimer::singleShot(0, &modal, [&] { modal.done(7); });
    QCOMPARE(aos::showModal(&modal), 7);
    QVERIFY(!modal.isVisible());

    // Shown again, its result starts afresh.
    QTimer::singleShot(0, &modal, [&] { modal.close(); });
    // A plain close after a fresh showModal yields 0, not the 7 left from the previous run.
    QCOMPARE(aos::showModal(&modal), 0);
}

void TestModal::returnsWhenTheWindowIsDestroyed()
{
    QWidget opener;
    opener.show();
    auto *modal = new ClickWindow(QStringLiteral("modal"));
    // The window is destroyed while showModal waits. The call must still return 0 and leave the
    // opener unblocked, and modal is not touched afterwards.
    QTimer::singleShot(0, modal, [modal] { modal->deleteLater(); });
    QCOMPARE(aos::showModal(modal), 0);
    QVERIFY(!aos::isBlockedByModal(&opener));
}

void TestModal::windowHiddenAndShownAgainDuringTheModalStateIsUsable()
{
    ClickWindow list(QStringLiteral("list"));
    ClickWindow modal(QStringLiteral("modal"));
    list.show();
    QTimer::singleShot(0, &modal, [&] {
        QTest::mouseClick(list.button, Qt::LeftButton); // open before: blocked
        list.hide();
        list.show(); // shown again from inside the modal state
        QTest::mouseClick(list.button, Qt::LeftButton);
        modal.close();
    });
    aos::showModal(&modal);
    // One count: the first click was blocked and the one after re-showing got through.
    QCOMPARE(list.clicks, 1);
}

void TestModal::aHoldAdmitsItsWindowsAndWhatTheyOwn()
{
    ClickWindow behind(QStringLiteral("behind"));
    ClickWindow held(QStringLiteral("held"));
    behind.show();
    held.show();
    // The first function decides which windows the hold admits. The second returns held, which the
    // test then expects to become the active window.
    aos::holdInput({[&](const QWidget *window) { return window == &held; }, [&]() -> QWidget * { return &held; }});

    // A press on the window behind reaches nothing there and brings the held window forward,
    // as does the window behind becoming the active one.
    behind.activateWindow();
    // QTRY waits because window activation happens asynchronously.
    QTRY_COMPARE(QApplication::activeWindow(), &held);
    QTest::mouseClick(behind.button, Qt::LeftButton);
    QTest::keyClick(behind.button, Qt::Key_Space);
    QCOMPARE(behind.clicks, 0);
    QVERIFY(aos::isHeldBack(&behind));
    QTest::mouseClick(held.button, Qt::LeftButton);
    QCOMPARE(held.clicks, 1);

    // A window the held one owns, shown modally, takes input and stays in front.
    auto *help = new ClickWindow(QStringLiteral("help"));
    // The Qt::Dialog flag makes help a separate top-level window owned by held. The hold admits it
    // even though the predicate names only held.
    help->setParent(&held, Qt::Dialog);
    QTimer::singleShot(0, help, [&] {
        QTest::mouseClick(help->button, Qt::LeftButton);
        QTest::mouseClick(behind.button, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QCOMPARE(help->clicks, 1);
        help->close();
    });
    aos::showModal(help);
    QCOMPARE(behind.clicks, 0);
    delete help;

    // After the release, behind is no longer held back and its next click counts.
    aos::releaseInput();
    QVERIFY(!aos::isHeldBack(&behind));
    QTest::mouseClick(behind.button, Qt::LeftButton);
    QCOMPARE(behind.clicks, 1);
}

AOS_TEST_MAIN(TestModal)
#include "tst_modal.moc"
