/*
 * Tests the title window shown at start: its date and ticking clock, the caption file that
 * relabels it, and the windows its buttons and pictures open. Captions come from l.txt in a
 * WorkingDirectory the test writes, and a click on the reload picture reads that file. A
 * RecordingInteraction stands in for the user and records error messages and requests to end.
 * Start and the pictures open their windows modally, so each case acts on those windows from a
 * zero-delay timer that fires inside the modal loop while the click is still blocked.
 */
#include "app/mainmenuwindow.h"
#include "app/titlewindow.h"
#include "app/windowset.h"
#include "help/aboutwindow.h"
#include "help/generalhelpwindow.h"
#include "help/referencewindow.h"
#include "platform/clockformat.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "widgets/picturebox.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace aos;

using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

namespace {

// The captions the caption file sets, in the order of its lines 1, 4, 5, 7, 8, 9, 10.
QStringList captions(const TitleWindow &form)
{
    return {form.titleLabel->text(),          form.startButton->text(),      form.exitButton->text(),
            form.secondSubtitleLabel->text(), form.safetyRulesLabel->text(), form.operatingRulesLabel->text(),
            form.firstSubtitleLabel->text()};
}

// The captions the window has before any file is read, in the same order as captions(). They show
// that a missing file leaves the captions untouched.
QStringList defaultCaptions()
{
    return {"СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ",
            "Начало",
            "Выйти",
            "обучения и контроля знаний",
            "      Правил техники безопасности ",
            "     Правил техники эксплуатации",
            "Автоматизированная система"};
}

// Every text the window shows, to see that ignored lines show nowhere.
QStringList allTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    for (const QToolButton *button : window.findChildren<QToolButton *>())
        texts.append(button->text());
    return texts;
}

} // namespace

class TestTitleWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheDateAndARunningClock();
    void captionFile_data();
    void captionFile();
    void missingCaptionFileChangesNothing();
    void startOpensANewMainMenuAndLeavingItEndsTheApplication();
    void exitEndsTheApplication();
    void picturesOpenNewModalWindows_data();
    void picturesOpenNewModalWindows();
};

void TestTitleWindow::showsTheDateAndARunningClock()
{
    TitleWindow form;
    QCOMPARE(form.objectName(), "TForm1");
    QCOMPARE(form.windowTitle(), "2000 — Система компьютерного обучения");
    QCOMPARE(form.dateLabel->text(), aos::clockformat::currentShortDate());
    QVERIFY(!form.clockLabel->text().isEmpty());
    // A one-second timer drives the clock. Resetting the label to a dash and waiting up to 2.5
    // seconds shows that a tick rewrites it in HH:mm:ss form.
    QCOMPARE(form.clockTimer->interval(), 1000);
    form.clockLabel->setText(QStringLiteral("-"));
    QTRY_VERIFY_WITH_TIMEOUT(form.clockLabel->text() != "-", 2500);
    QVERIFY(QTime::fromString(form.clockLabel->text(), "HH:mm:ss").isValid());
}

void TestTitleWindow::captionFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    const QStringList ten = {"Заголовок", "строка 2", "строка 3",     "Старт",      "Выход",
                             "строка 6",  "обучения", "  Правил ТБ ", "Правил ПТЭ", "Подзаголовок"};
    const QStringList fromTen = {"Заголовок",    "Старт",      "Выход",       "обучения",
                                 "  Правил ТБ ", "Правил ПТЭ", "Подзаголовок"};
    QTest::newRow("ten lines; 2, 3 and 6 ignored") << ten << fromTen;
    QTest::newRow("lines after the tenth are not read")
        << (ten + QStringList{"одиннадцатая", "двенадцатая"}) << fromTen;
    QTest::newRow("fewer lines give empty captions")
        << QStringList{"Заголовок", "x", "y", "Старт"} << QStringList{"Заголовок", "Старт", "", "", "", "", ""};
    QTest::newRow("empty file empties every caption") << QStringList{} << QStringList{"", "", "", "", "", "", ""};
}

void TestTitleWindow::captionFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    WorkingDirectory directory;
    // The caption file is l.txt in the working directory the test set up, and its content changes
    // with each row.
    directory.writeLines(QStringLiteral("l.txt"), lines);
    RecordingInteraction user;
    TitleWindow form;

    QTest::mouseClick(form.reloadCaptionsPicture, Qt::LeftButton);
    QCOMPARE(captions(form), expected);
    // None of these files sends an error to the user, not even the empty one.
    QVERIFY(user.errors.isEmpty());
    for (const char *ignored : {"строка 2", "строка 3", "строка 6", "одиннадцатая"})
        QVERIFY(!allTexts(form).contains(QString::fromUtf8(ignored)));

    // A second click reads the file again from the top.
    QTest::mouseClick(form.reloadCaptionsPicture, Qt::LeftButton);
    QCOMPARE(captions(form), expected);
}

void TestTitleWindow::missingCaptionFileChangesNothing()
{
    WorkingDirectory directory;
    RecordingInteraction user;
    TitleWindow form;
    QTest::mouseClick(form.reloadCaptionsPicture, Qt::LeftButton);
    // A missing file reports exactly one error, File not found, and leaves every default caption
    // as it was.
    QCOMPARE(user.errors, QStringList{"File not found"});
    QCOMPARE(captions(form), defaultCaptions());
}

void TestTitleWindow::startOpensANewMainMenuAndLeavingItEndsTheApplication()
{
    RecordingInteraction user;
    aos::windows::WindowSet set;
    // Unlike the other cases, this title window comes from the window set. The check at the end
    // can then compare it with the set's own main menu instance.
    auto *form = aos::windows::instance<TitleWindow>();
    form->show();

    QPointer<MainMenuWindow> menu;
    bool menuWasShown = false;
    // Start runs a new main menu modally. This timer fires inside that loop, checks that the menu
    // was shown and that nothing has asked to end yet, then leaves the menu through its exit
    // button.
    QTimer::singleShot(0, form, [&] {
        menu = form->findChild<MainMenuWindow *>();
        menuWasShown = menu && menu->isVisible();
        QCOMPARE(user.endRequests, 0);
        QTest::mouseClick(menu->exitButton, Qt::LeftButton);
    });
    QTest::mouseClick(form->startButton, Qt::LeftButton);

    QVERIFY(menuWasShown);
    QVERIFY(menu.isNull()); // destroyed once it returned
    QVERIFY(!form->isVisible());
    QCOMPARE(user.endRequests, 1);
    QVERIFY(!aos::windows::instance<MainMenuWindow>()->isVisible()); // the start-up instance
}

void TestTitleWindow::exitEndsTheApplication()
{
    RecordingInteraction user;
    TitleWindow form;
    form.show();
    QTest::mouseClick(form.exitButton, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(user.endRequests, 1);
}

void TestTitleWindow::picturesOpenNewModalWindows_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("window");
    QTest::newRow("general help") << "Image3"
                                  << "THelp_g";
    QTest::newRow("reference") << "Image4"
                               << "TForm8";
    QTest::newRow("about") << "Panel20"
                           << "TAboutUs";
}

void TestTitleWindow::picturesOpenNewModalWindows()
{
    QFETCH(QString, picture);
    QFETCH(QString, window);
    WorkingDirectory directory;
    RecordingInteraction user;
    TitleWindow form;
    form.show();

    // Opening twice shows that the picture makes a new window each time, since the first one is
    // destroyed when it returns.
    for (int opening = 0; opening < 2; ++opening) {
        QPointer<QWidget> opened;
        bool found = false;
        bool titleBlocked = false;
        QTimer::singleShot(0, &form, [&] {
            opened = form.findChild<QWidget *>(window);
            found = opened && opened->isVisible();
            if (!found)
                return;
            // The title window takes no clicks while it is open.
            QTest::mouseClick(form.exitButton, Qt::LeftButton);
            titleBlocked = form.isVisible();
            opened->close();
        });
        QTest::mouseClick(form.findChild<QWidget *>(picture), Qt::LeftButton);
        QVERIFY2(found, "the window did not open");
        QVERIFY(titleBlocked);
        QVERIFY(opened.isNull()); // destroyed when it returned
    }
    // None of the pictures asks to end the application.
    QCOMPARE(user.endRequests, 0);
}

AOS_TEST_MAIN(TestTitleWindow)
#include "tst_titlewindow.moc"
