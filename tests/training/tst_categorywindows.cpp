/*
 * Tests the training category windows by clicking through them offscreen. Each bank button has to
 * open a fresh question list of its bank, owned by the right window. A missing bank has to show an
 * error and no list, and the list has to be rebuilt every time it opens. The close and other
 * buttons have to hide or show their windows. Each test gets a working directory of one-question
 * banks and a WindowSet of the rule-set window and its neighbours, with a plain widget standing in
 * for the exercise list. Windows that block are driven by zero-delay timers queued before the
 * click that opens them.
 */
#include "app/windowset.h"
#include "help/trainingcategoryhelpwindow.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "training/bousystemwindow.h"
#include "training/questionlistwindow.h"
#include "training/trainingcategorywindow.h"
#include "training/trainingrulesetwindow.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace aos;

using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

using aos::windows::create;

namespace {

// An empty widget under the exercise list's name, so opening the list can be checked by its
// visibility alone.
QWidget *exerciseListStandIn()
{
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("exerciseListWindow"));
    return window;
}

constexpr aos::windows::WindowClass categoryWindows[] = {
    {"TForm2", create<QuestionListWindow>},
    {"TForm7", create<TrainingRuleSetWindow>},
    {"TForm24", create<BouSystemWindow>},
    {"exerciseListWindow", exerciseListStandIn},
};

const QString banks[] = {"ptb.txt",  "bou.txt",  "aoy.txt",  "xvo2.txt",
                         "xvo3.txt", "pred.txt", "head.txt", "engineer.txt"};

// Prefers a visible window of that name other than the set's own instance; the last one found
// wins, and when there is none, the set's instance is returned even when it is hidden.
QWidget *shownWindow(const QString &designedName)
{
    QWidget *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == designedName && window->isVisible()
            && window != aos::windows::instance(designedName))
            found = window; // a fresh instance
    }
    return found ? found : aos::windows::instance(designedName);
}

void clickControl(const QString &step)
{
    // A step reads "Window.Control", so "TForm12.BitBtn3" is the button BitBtn3 in the window
    // named TForm12.
    const QStringList parts = step.split('.');
    QWidget *window = shownWindow(parts.at(0));
    QVERIFY2(window && window->isVisible(), qPrintable(step));
    auto *control = window->findChild<QWidget *>(parts.at(1));
    QVERIFY2(control, qPrintable(step));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
}

struct ShownList
{
    QString title, file, mode, firstQuestion, owner;
};

// Clicks through `steps` ("Window.Control"); the last opens a question list, which is
// looked at and closed, and so is every category window on the way.
void clickThrough(const QStringList &steps, ShownList &seen, int step = 0)
{
    if (step == steps.size()) {
        auto *list = qobject_cast<QuestionListWindow *>(shownWindow("TForm2"));
        // The set's own TForm2 is ignored, so only a list that the clicks opened is read.
        if (list && list != aos::windows::instance(u"TForm2")) {
            // Cell (1, 1) of the grid is where the first question's text is expected.
            seen = {list->ruleSetTitleLabel->text(), list->bankFileLabel->text(), list->modeLabel->text(),
                    list->questionGrid->item(1, 1)->text(), list->parentWidget()->objectName()};
            list->closeButton->click();
        }
        // Then leave the staff category window, once back in it.
        QWidget *categories = shownWindow("TForm12");
        if (categories && categories != aos::windows::instance(u"TForm12"))
            QTimer::singleShot(0, categories, [categories] { categories->close(); });
        return;
    }
    // The next step is queued before this click, because the click may open a window that blocks
    // until it closes; the queued call then runs inside that window's event loop.
    QTimer::singleShot(0, qApp, [&steps, &seen, step] { clickThrough(steps, seen, step + 1); });
    clickControl(steps.at(step));
}

} // namespace

class TestCategoryWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyBankFromItsButton_data();
    void everyBankFromItsButton();
    void missingBankShowsNoList();
    void listIsBuiltAfreshEachTime();
    void closeAndOtherButtons();

private:
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<aos::windows::WindowSet> m_windows;
};

void TestCategoryWindows::init()
{
    // Any window set left from before is destroyed before the new directory becomes current.
    m_windows.reset();
    m_directory = std::make_unique<WorkingDirectory>();
    for (const QString &bank : banks) {
        // Each bank holds one question: the count, the text, the type and the key line, then eight
        // empty lines, twelve lines in all.
        QStringList lines{"1", bank + " вопрос 1", "Basic_Dialog6", "1 0 0"};
        lines += QStringList(8, QString());
        m_directory->writeLines(bank, lines);
    }
    m_windows = std::make_unique<aos::windows::WindowSet>(categoryWindows);
    // TForm7 is shown here because every click path starts from it.
    aos::windows::instance(u"TForm7")->show();
}

void TestCategoryWindows::cleanup()
{
    // Every top-level window is hidden, so no window is still visible when the next test looks for
    // one.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    m_windows.reset();
    m_directory.reset();
}

void TestCategoryWindows::everyBankFromItsButton_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("owner");

    const QString safety = "Правил техники безопасности";
    const QString operating = "Правил технической эксплуатации";
    // The safety rules open from both the band and the picture, and TForm7 itself owns the list.
    QTest::newRow("safety band") << QStringList{"TForm7.Panel1"} << "ptb.txt" << safety << "TForm7";
    QTest::newRow("safety picture") << QStringList{"TForm7.Image1"} << "ptb.txt" << safety << "TForm7";
    const struct
    {
        const char *button;
        const char *bank;
    } categories[] = {{"BitBtn2", "xvo2.txt"},
                      {"BitBtn3", "xvo3.txt"},
                      {"BitBtn4", "pred.txt"},
                      {"BitBtn5", "head.txt"},
                      {"BitBtn6", "engineer.txt"}};
    for (const auto &category : categories) {
        // The operating rules go through the category window TForm12, where buttons 2 to 6 each
        // open one bank.
        QTest::newRow(category.bank) << QStringList{"TForm7.Image2", QStringLiteral("TForm12.") + category.button}
                                     << category.bank << operating << "TForm12";
    }
    // The BOU and AOY banks go one window further, through TForm24, which then owns the list.
    QTest::newRow("bou.txt") << QStringList{"TForm7.Panel2", "TForm12.BitBtn1", "TForm24.BitBtn1"} << "bou.txt"
                             << operating << "TForm24";
    QTest::newRow("aoy.txt") << QStringList{"TForm7.Panel2", "TForm12.BitBtn1", "TForm24.BitBtn3"} << "aoy.txt"
                             << operating << "TForm24";
}

void TestCategoryWindows::everyBankFromItsButton()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, bank);
    QFETCH(QString, title);
    QFETCH(QString, owner);

    // While it lives, the recorder takes every error box without blocking.
    RecordingInteraction user;
    ShownList seen;
    clickThrough(steps, seen);
    QCOMPARE(seen.file, bank);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.mode, QuestionListWindow::trainingMode());
    QCOMPARE(seen.firstQuestion, bank + " вопрос 1");
    QCOMPARE(seen.owner, owner);
    QVERIFY(user.errors.isEmpty());
    QVERIFY(!shownWindow("TForm12")); // destroyed when it closed
    QVERIFY(aos::windows::instance(u"TForm7")->isVisible());
}

void TestCategoryWindows::missingBankShowsNoList()
{
    RecordingInteraction user;
    // Deleting the bank after init leaves it missing only for this click.
    QFile::remove(m_directory->path() + "/ptb.txt");
    clickControl("TForm7.Panel1");
    QCOMPARE(user.errors, QStringList{"File not found"});
    QVERIFY(aos::windows::instance(u"TForm7")->isVisible());
    int lists = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        lists += qobject_cast<QuestionListWindow *>(window) ? 1 : 0;
    QCOMPARE(lists, 1); // only the start-up instance: the training list was discarded
}

void TestCategoryWindows::listIsBuiltAfreshEachTime()
{
    ShownList first;
    clickThrough({"TForm7.Panel1"}, first);
    // The new file is also twelve lines, so if the list were not rebuilt it would still show the
    // old question.
    m_directory->writeLines("ptb.txt", QStringList{"1", "Новый вопрос"} + QStringList(10, QString()));
    ShownList second;
    clickThrough({"TForm7.Panel1"}, second);
    QCOMPARE(first.firstQuestion, "ptb.txt вопрос 1");
    QCOMPARE(second.firstQuestion, "Новый вопрос");
}

void TestCategoryWindows::closeAndOtherButtons()
{
    auto *rules = aos::windows::instance<TrainingRuleSetWindow>();
    bool helpShown = false;
    bool simulatorShown = false;
    // Queued before the band click, so that the body runs from the event loop once the category
    // window is open.
    QTimer::singleShot(0, qApp, [&] {
        auto *categories = qobject_cast<TrainingCategoryWindow *>(shownWindow("TForm12"));
        QVERIFY(categories);
        // Queued before the help click for the same reason, to check the help window and close it
        // while it is shown.
        QTimer::singleShot(0, qApp, [&] {
            auto *help = categories->findChild<TrainingCategoryHelpWindow *>();
            helpShown = help && help->isVisible();
            if (help)
                help->close();
        });
        QTest::mouseClick(categories->helpButton, Qt::LeftButton);
        // Once closed, the help window is gone from the category window, not just hidden.
        QVERIFY(!categories->findChild<TrainingCategoryHelpWindow *>());

        QTest::mouseClick(categories->bouButton, Qt::LeftButton);
        auto *bou = aos::windows::instance<BouSystemWindow>();
        QVERIFY(bou->isVisible());
        QTest::mouseClick(bou->schemaExercisesButton, Qt::LeftButton);
        simulatorShown = aos::windows::instance(u"exerciseListWindow")->isVisible();
        QTest::mouseClick(bou->closeButton, Qt::LeftButton);
        QVERIFY(!bou->isVisible());
        QTest::mouseClick(categories->closeButton, Qt::LeftButton);
    });
    QTest::mouseClick(rules->operatingRulesBand, Qt::LeftButton, {}, QPoint(400, 5));
    QVERIFY(helpShown);
    QVERIFY(simulatorShown);
    QVERIFY(rules->isVisible());

    QTest::mouseClick(rules->closePicture, Qt::LeftButton);
    QVERIFY(!rules->isVisible());
    // Shown again so that the second close control starts from the same visible state.
    rules->show();
    QTest::mouseClick(rules->closePanel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!rules->isVisible());
}

AOS_TEST_MAIN(TestCategoryWindows)
#include "tst_categorywindows.moc"
