/*
 * Tests the main menu window: which mode entries it refuses after earlier ones, how a refusal ends
 * the run, and the modal windows and status panels it shows. Each case starts from cleared global
 * mode locks and a fresh window set. In that set the training and password windows are plain named
 * widgets, so a test can check their visibility through aos::windows::instance without real
 * dialogs. Entries are reached by object name, first as an action and otherwise as a clicked
 * widget. A RecordingInteraction collects the messages the menu shows the user and the requests to
 * end the run.
 */
#include "app/mainmenuwindow.h"
#include "app/modelocks.h"
#include "app/titlewindow.h"
#include "app/windowset.h"
#include "platform/clockformat.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "widgets/statuspanels.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace aos;

using aos::test::RecordingInteraction;
using aos::windows::WindowClass;

namespace {

// Builds a bare widget named after the template argument, so the window set can create one under
// each designed name. A pointer template argument needs static storage, which is why the names
// below are constexpr arrays.
template<const char *name>
QWidget *standIn()
{
    auto *window = new QWidget;
    window->setObjectName(QLatin1String(name));
    return window;
}

constexpr char training[] = "TForm7";
constexpr char password[] = "TPasswordDlg";
constexpr char resultsPassword[] = "TPasswordDlg1";

// The windows the main menu leads to, as stand-ins in a window set of their own.
constexpr WindowClass standIns[] = {
    {training, standIn<training>},
    {password, standIn<password>},
    {resultsPassword, standIn<resultsPassword>},
};

// Enters a mode the way the user does: a menu item or a picture button.
void enter(MainMenuWindow &menu, const QString &entry)
{
    // Menu items are actions and picture buttons are widgets. The action is tried first, so a name
    // used by both is triggered as a menu item. A name that matches neither fails the current
    // test, with the name as the message.
    if (auto *action = menu.findChild<QAction *>(entry)) {
        action->trigger();
        return;
    }
    auto *picture = menu.findChild<QWidget *>(entry);
    QVERIFY2(picture, qPrintable(entry));
    QTest::mouseClick(picture, Qt::LeftButton);
}

QString windowOf(const QString &entry)
{
    if (entry == "N4" || entry == "Image3")
        return training;
    if (entry == "N6" || entry == "Image4")
        return password;
    return resultsPassword;
}

void hideStandIns()
{
    for (const WindowClass &row : standIns)
        aos::windows::instance(QString::fromLatin1(row.designedName))->hide();
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lockTable_data();
    void lockTable();
    void locksOutliveTheMenuWindow();
    void trainingPictureTwiceShowsTheSameWindow();
    void refusalEndsTheApplication();
    void referenceAndHelpOpenNewModalWindows_data();
    void referenceAndHelpOpenNewModalWindows();
    void statusBarShowsDateAndTime();

private:
    // Owns the window set for the current case; init replaces it, so windows from one case do not
    // reach the next.
    std::unique_ptr<aos::windows::WindowSet> m_set;
};

void TestMainMenu::init()
{
    // The locks live outside any menu window, so without this reset a lock taken in one case would
    // refuse entries in the next.
    aos::modeLocks() = {}; // every case is a fresh run
    m_set.reset();         // one window set at a time
    m_set = std::make_unique<aos::windows::WindowSet>(standIns);
}

void TestMainMenu::lockTable_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("refused");

    // What was done first in the run, and which later entries it refuses.
    const struct
    {
        QStringList firsts;
        QStringList refusedEntries;
    } rows[] = {
        {{""}, {}},
        {{"N4"}, {"N6", "N2", "Image5"}},
        {{"Image3"}, {"Image4"}},
        {{"N2", "Image5"}, {"N6", "N2", "Image5"}},
        {{"N6", "Image4"}, {}},
    };
    // Each row expands into one case per first entry and per later entry among the four password
    // and results entries. For example, the N4 row gives "N4 then Image4" with refused false,
    // because Image4 is not in its list, and "N4 then N2" with refused true.
    for (const auto &row : rows) {
        for (const QString &first : row.firsts) {
            for (const QString then : {"N6", "Image4", "N2", "Image5"}) {
                const bool refused = row.refusedEntries.contains(then);
                // An empty first entry is named "nothing", so the row names stay readable and
                // distinct.
                const QString name = QStringLiteral("%1 then %2").arg(first.isEmpty() ? "nothing" : first, then);
                QTest::newRow(qPrintable(name)) << first << then << refused;
            }
        }
    }
}

void TestMainMenu::lockTable()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(bool, refused);
    RecordingInteraction user;
    MainMenuWindow menu;
    menu.show();
    if (!first.isEmpty()) {
        enter(menu, first);
        QVERIFY(menu.isVisible());
        QVERIFY(aos::windows::instance(windowOf(first))->isVisible());
        hideStandIns();
    }
    // The first entry never produces a message in any row; only the later entry can be refused.
    QVERIFY(user.messages.isEmpty());

    enter(menu, then);
    // A refusal shows exactly one message, the menu's refusal text. It also hides the menu and
    // leaves the target window closed.
    if (refused) {
        QCOMPARE(user.messages, QStringList{MainMenuWindow::refusalText()});
        QVERIFY(!menu.isVisible());
        QVERIFY(!aos::windows::instance(windowOf(then))->isVisible());
    } else {
        QVERIFY(user.messages.isEmpty());
        QVERIFY(menu.isVisible()); // stays open under the window it showed
        QVERIFY(aos::windows::instance(windowOf(then))->isVisible());
    }
}

// The first menu is destroyed at the end of its block without ever being shown. N6 is still
// refused in a second menu, so the lock from N4 is held outside the window.
void TestMainMenu::locksOutliveTheMenuWindow()
{
    RecordingInteraction user;
    {
        MainMenuWindow menu;
        enter(menu, "N4");
    }
    MainMenuWindow later;
    later.show();
    enter(later, "N6");
    QCOMPARE(user.messages, QStringList{MainMenuWindow::refusalText()});
}

void TestMainMenu::trainingPictureTwiceShowsTheSameWindow()
{
    MainMenuWindow menu;
    menu.show();
    // Comparing the count of top-level widgets before and after shows that the second click reused
    // the training window instead of creating another.
    const int windows = QApplication::topLevelWidgets().size();
    enter(menu, "Image3");
    enter(menu, "Image3");
    QVERIFY(aos::windows::instance(QString::fromLatin1(training))->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    // The picture entry sets only the picture lock and leaves the menu lock clear, so the two ways
    // in are tracked apart.
    QVERIFY(aos::modeLocks().pictureLock);
    QVERIFY(!aos::modeLocks().menuLock);
}

void TestMainMenu::refusalEndsTheApplication()
{
    RecordingInteraction user;
    TitleWindow form;
    form.show();
    // Starts at -1, so the comparison below also fails if no message was ever shown.
    int endRequestsWhileConfirming = -1;
    user.onShown = [&](const QString &) { endRequestsWhileConfirming = user.endRequests; };
    // Clicking start runs the main menu modally and blocks. The entries are therefore made from a
    // zero-delay timer that fires inside that modal loop; N4 followed by N6 is a refused pair in
    // the lock table.
    QTimer::singleShot(0, &form, [&] {
        auto *menu = form.findChild<MainMenuWindow *>();
        enter(*menu, "N4");
        enter(*menu, "N6");
    });
    QTest::mouseClick(form.startButton, Qt::LeftButton);

    QCOMPARE(user.messages, QStringList{MainMenuWindow::refusalText()});
    QCOMPARE(endRequestsWhileConfirming, 0); // the run ends only after the message is confirmed
    QCOMPARE(user.endRequests, 1);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.findChild<MainMenuWindow *>());
}

void TestMainMenu::referenceAndHelpOpenNewModalWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("Справка") << "N3"
                             << "TForm8";
    QTest::newRow("Помощь") << "BitBtn4"
                            << "THelp1";
}

void TestMainMenu::referenceAndHelpOpenNewModalWindows()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    MainMenuWindow menu;
    menu.show();
    bool opened = false;
    bool menuBlocked = false;
    // The entry opens its window modally and the call below blocks, so the checks run from this
    // timer inside the modal loop. The window must be visible, and a click on exit must leave the
    // menu visible because the modal window blocks it. Closing the window then returns control.
    QTimer::singleShot(0, &menu, [&] {
        QWidget *shown = menu.findChild<QWidget *>(window);
        opened = shown && shown->isVisible();
        QTest::mouseClick(menu.exitButton, Qt::LeftButton);
        menuBlocked = menu.isVisible();
        if (shown)
            shown->close();
    });
    // N3 is reached through the menu action and BitBtn4 through the help button.
    if (entry == "N3")
        menu.referenceAction->trigger();
    else
        QTest::mouseClick(menu.helpButton, Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(menuBlocked);
    QVERIFY(!menu.findChild<QWidget *>(window)); // destroyed when it returned
    QVERIFY(menu.isVisible());
}

void TestMainMenu::statusBarShowsDateAndTime()
{
    MainMenuWindow menu;
    QCOMPARE(menu.statusPanels->panelText(2), "Дата:");
    QCOMPARE(menu.statusPanels->panelText(3), aos::clockformat::currentShortDate());
    QCOMPARE(menu.statusPanels->panelText(4), "Время:");
    menu.statusPanels->setPanelText(5, "-");
    // The panel is overwritten with a dash and must change within 2.5 seconds. This shows that a
    // timer keeps refreshing the time panel, rather than the text being set once.
    QTRY_VERIFY_WITH_TIMEOUT(menu.statusPanels->panelText(5) != "-", 2500);
}

AOS_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
