/*
 * Checks that askYesNoCancel turns each way of answering its box into an Interaction::Choice. Esc
 * and «Отмена» give Cancel, Enter gives the default Yes, and «Нет» gives No. answerNextBox
 * schedules the answer on a zero timer before the blocking call, so the answer runs inside the
 * box's own event loop.
 */
#include "support/screenshots.h"
#include "support/testmain.h"
#include "widgets/messageboxinteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using aos::Interaction;
using aos::MessageBoxInteraction;

// The enum has to be a registered metatype before QTest can store it in a data column.
Q_DECLARE_METATYPE(aos::Interaction::Choice)

namespace {

// Answers the message box that is about to open: presses `key` in it, or clicks the button
// titled `button`.
void answerNextBox(int key, const QString &button = {})
{
    QTimer::singleShot(0, [key, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Only the Esc row saves a screenshot, giving one picture of the three-button box per run.
        if (key == Qt::Key_Escape)
            aos::test::saveScreenshot(box, QStringLiteral("YesNoCancelQuestion"));
        // A non-empty caption means the rows with key 0 are answered by clicking. Every button
        // whose text matches exactly is clicked, and nothing is pressed if none matches.
        if (!button.isEmpty()) {
            for (QAbstractButton *candidate : box->buttons()) {
                if (candidate->text() == button)
                    QTest::mouseClick(candidate, Qt::LeftButton);
            }
        } else {
            QTest::keyClick(box, Qt::Key(key));
        }
    });
}

} // namespace

class TestMessageBoxInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aQuestionWithCancelIsWithdrawnByEsc_data();
    void aQuestionWithCancelIsWithdrawnByEsc();
};

void TestMessageBoxInteraction::aQuestionWithCancelIsWithdrawnByEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Interaction::Choice>("choice");
    // The key travels as a plain int and is cast back to Qt::Key only when it is sent.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << QString() << Interaction::Choice::Cancel;
    QTest::newRow("Enter: Да, the default") << int(Qt::Key_Return) << QString() << Interaction::Choice::Yes;
    QTest::newRow("Нет clicked") << 0 << QStringLiteral("Нет") << Interaction::Choice::No;
    QTest::newRow("Отмена clicked") << 0 << QStringLiteral("Отмена") << Interaction::Choice::Cancel;
}

void TestMessageBoxInteraction::aQuestionWithCancelIsWithdrawnByEsc()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(Interaction::Choice, choice);
    MessageBoxInteraction boxes;
    answerNextBox(key, button);
    QCOMPARE(boxes.askYesNoCancel(QStringLiteral("Банк изменён. Сохранить изменения?")), choice);
}

AOS_TEST_MAIN(TestMessageBoxInteraction)
#include "tst_messageboxinteraction.moc"
