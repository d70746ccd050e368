/*
 * Checks that MessageBoxInteraction shows its questions and messages as modal QMessageBox dialogs
 * that a key press answers. askYesNo and showMessage block until the box closes, so each test
 * first arms whenBoxShown and only then makes the call. The zero-delay timer fires inside the
 * box's event loop, where it inspects the box, saves a screenshot and sends the key. Values the
 * lambda captures are compared once the call has returned.
 */
#include "control/continuewindow.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "widgets/messageboxinteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace aos;

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterGivesTheDefaultAnswer_data();
    void enterGivesTheDefaultAnswer();
    void theExamOverMessageWaitsForConfirmation();
};

namespace {

// Runs `look` on the message box once it is on screen, then presses `key` in it.
void whenBoxShown(Qt::Key key, std::function<void(QMessageBox *)> look)
{
    // A zero timer fires only once the blocking call is running its event loop. QTRY_VERIFY keeps
    // polling in case the box is not yet the active modal widget.
    QTimer::singleShot(0, [key, look] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        look(box);
        QTest::keyClick(box, key);
    });
}

} // namespace

void TestMessageBoxes::enterGivesTheDefaultAnswer_data()
{
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("yes");

    QTest::newRow("Enter on a question defaulting to «Да»") << true << Qt::Key_Return << true;
    QTest::newRow("Enter on a question defaulting to «Нет»") << false << Qt::Key_Return << false;
    // Esc answers «Нет» even when «Да» is the default.
    QTest::newRow("Esc is «Нет» even so") << true << Qt::Key_Escape << false;
}

void TestMessageBoxes::enterGivesTheDefaultAnswer()
{
    QFETCH(bool, defaultYes);
    QFETCH(Qt::Key, key);
    QFETCH(bool, yes);

    const auto defaultAnswer = defaultYes ? Interaction::DefaultAnswer::Yes : Interaction::DefaultAnswer::No;
    MessageBoxInteraction boxes;
    QString defaultCaption;
    whenBoxShown(key, [&](QMessageBox *box) {
        // The caption is read while the box is open and compared only after askYesNo returns.
        defaultCaption = box->defaultButton()->text();
        test::saveScreenshot(box, QStringLiteral("question-default-%1").arg(QTest::currentDataTag()));
    });
    QCOMPARE(boxes.askYesNo(QStringLiteral("Экзамен прерван: Иванов Иван Иванович.\nПродолжить этот экзамен?"),
                            defaultAnswer),
             yes);
    QCOMPARE(defaultCaption, defaultYes ? "Да" : "Нет");
}

void TestMessageBoxes::theExamOverMessageWaitsForConfirmation()
{
    MessageBoxInteraction boxes;
    bool shown = false;
    whenBoxShown(Qt::Key_Return, [&](QMessageBox *box) {
        // The message is built with the same call and count as the one passed to showMessage, so
        // the box must show exactly that text.
        shown = box->text() == ContinueWindow::examOverText(12);
        test::saveScreenshot(box, QStringLiteral("exam-over"));
    });
    boxes.showMessage(ContinueWindow::examOverText(12));
    // shown stays false if no box opened or if it showed other text.
    QVERIFY(shown);
}

AOS_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
