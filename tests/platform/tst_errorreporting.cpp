/*
 * Checks that a handler wrapped by reporting() or run through runReportingErrors() turns a thrown
 * AppError into a shown error instead of letting it escape. It also checks that the button, timer,
 * edit or caller keeps working afterwards. A RecordingInteraction made on the stack is never
 * passed to the code under test, yet each test reads the error texts and end requests it
 * collected. The last table checks the exact wording of each AppError factory's text.
 */
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace aos;
using aos::test::RecordingInteraction;

namespace {

// Records every text it receives and throws on "x", so a slot bound to a member function can be
// seen both getting its argument and failing.
struct TextTaker : QObject
{
    QStringList seen;
    void take(const QString &text)
    {
        seen.append(text);
        if (text == "x")
            throw AppError::fileNotFound();
    }
};

} // namespace

class TestErrorReporting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureInAClickHandlerIsShownAndTheRunGoesOn();
    void failureInATimerHandlerIsShown();
    void failureInAKeyHandlerIsShown();
    void runReportingErrorsReportsAndGoesOn();
    void reportingSlotsTakeWhatTheHandlerTakes();
    void systemTextsAreExact_data();
    void systemTextsAreExact();
};

void TestErrorReporting::failureInAClickHandlerIsShownAndTheRunGoesOn()
{
    RecordingInteraction user;
    QPushButton button("ОТВЕТИТЬ");
    int started = 0;
    int finished = 0;
    // The button is the context object, so the connection ends with it. reporting() wraps the
    // lambda so that the throw stops inside the slot.
    QObject::connect(&button, &QPushButton::clicked, &button, reporting([&] {
        ++started;
        if (started == 1)
            throw AppError::fileNotFound();
        ++finished;
    }));
    button.show();

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(user.errors, QStringList{"File not found"});
    // The throw comes before the increment, so finished staying at 0 shows the handler stopped
    // where it threw.
    QCOMPARE(finished, 0); // the rest of the handler was abandoned

    // A second click shows the first failure did not cut off later clicks: started reaches 2,
    // finished reaches 1, and no second error is recorded.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(started, 2);
    QCOMPARE(finished, 1);
    QCOMPARE(user.errors.size(), 1);
    // A click whose handler threw must not leave the button held down.
    QVERIFY(!button.isDown());
}

void TestErrorReporting::failureInATimerHandlerIsShown()
{
    RecordingInteraction user;
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &timer, reporting([&] {
        ++ticks;
        throw AppError::invalidNumericInput();
    }));
    // A 1 ms interval. QTRY_VERIFY runs the event loop until two ticks have passed, each of which
    // threw.
    timer.start(1);
    QTRY_VERIFY(ticks >= 2); // the timer keeps running after a failure
    timer.stop();
    QVERIFY(user.errors.size() >= 2);
    QCOMPARE(user.errors.first(), "Invalid numeric input");
}

void TestErrorReporting::failureInAKeyHandlerIsShown()
{
    RecordingInteraction user;
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::returnPressed, &edit,
                     reporting([] { throw AppError::cannotOpenFile(QStringLiteral("formulas/f1.rtf")); }));
    edit.show();
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(user.errors, QStringList{"Cannot open file formulas/f1.rtf"});
    // A later key still reaches the edit and is typed in, so the failed Return handler did not
    // leave the edit unusable.
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(edit.text(), "a");
}

void TestErrorReporting::runReportingErrorsReportsAndGoesOn()
{
    RecordingInteraction user;
    // runReportingErrors returns false when the call threw and true when it finished, and only the
    // failing call adds an error.
    QVERIFY(!runReportingErrors([] { throw AppError::cannotOpenFile(QStringLiteral("help.rtf")); }));
    QVERIFY(runReportingErrors([] {}));
    QCOMPARE(user.errors, QStringList{"Cannot open file help.rtf"});

    // The global interaction() passes the end request to the recorder, which counts exactly one.
    interaction().endApplication();
    QCOMPARE(user.endRequests, 1);
}

void TestErrorReporting::reportingSlotsTakeWhatTheHandlerTakes()
{
    // A member handler with a parameter gets the signal's argument; a failure goes no
    // further than the slot.
    RecordingInteraction user;
    QLineEdit edit;
    TextTaker taker;
    // This overload takes an object and its member function. The QString from textChanged reaches
    // take as its parameter.
    QObject::connect(&edit, &QLineEdit::textChanged, &taker, reporting(&taker, &TextTaker::take));
    edit.setText("a");
    edit.setText("x");
    // Both texts arrive even though the second one threw, and that throw is shown once.
    QCOMPARE(taker.seen, (QStringList{"a", "x"}));
    QCOMPARE(user.errors, QStringList{"File not found"});
}

void TestErrorReporting::systemTextsAreExact_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // Each factory's text() is compared word for word. The file name or extension passed in
    // appears inside the text.
    QTest::newRow("missing file") << AppError::fileNotFound().text() << "File not found";
    QTest::newRow("number") << AppError::invalidNumericInput().text() << "Invalid numeric input";
    QTest::newRow("open") << AppError::cannotOpenFile("pictures/valve.wmf").text()
                          << "Cannot open file pictures/valve.wmf";
    QTest::newRow("extension") << AppError::unknownPictureExtension("gif").text()
                               << "Unknown picture file extension (.gif)";
}

void TestErrorReporting::systemTextsAreExact()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

AOS_TEST_MAIN(TestErrorReporting)
#include "tst_errorreporting.moc"
