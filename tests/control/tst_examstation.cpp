/*
 * Tests a whole exam station: a title window and a main menu stand over a prepared working
 * directory that holds a ten-question bank and a staff list, and an exam is started in one of two
 * ways. It is either registered by walking the access code, category, rule set and examinee
 * windows, or taken up as an interrupted exam from prepared exam files. Each test then pokes at
 * what stands behind the exam, with stray clicks, menu entries or a second registration. It checks
 * that the continue, question list or question window stays active and that result.txt,
 * surname.txt and the test user's recorded messages stay as they were. init must run before each
 * test, and cleanup releases the menu, then the title window, then the station.
 */
#include "app/mainmenuwindow.h"
#include "app/modelocks.h"
#include "app/titlewindow.h"
#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examrulesetwindow.h"
#include "control/examwindows.h"
#include "exam/examfiles.h"
#include "exam/session.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/examfixture.h"
#include "support/examstation.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "training/questionlistwindow.h"
#include "widgets/modal.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::whenShown;

namespace {

// The examinee every registration here picks. It is the fourth line of the staff list written in
// init, so it is the name cell of grid row 1, and the refusal and under-way messages must contain
// it.
const QString kName = test::kExamineeName;

// Bank lines for questions numbered 1 to questions; with 10 the bank holds records 1 to 10, and a
// count below 1 gives an empty number list.
QStringList bank(int questions)
{
    QList<int> numbers;
    for (int k = 1; k <= questions; ++k)
        numbers << k;
    return test::bankLines(test::numberedRecords(numbers));
}

// Looked up through the window registry on each call, so the checks go to the instance the exam
// itself shows.
ContinueWindow *continueWindow()
{
    return windows::instance<ContinueWindow>();
}

// True only when the window exists and is the application's active window. Without the null guard,
// a null pointer would match a null active window and pass.
bool isActive(const QWidget *window)
{
    return window && QApplication::activeWindow() == window;
}

} // namespace

// The station while an exam is in progress: the title window and the main menu stand behind
// the exam, as on a real station, and whatever the examinee clicks there, the exam keeps the
// front and its files.
class TestExamStation : public aos::test::ExamStationTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aStrayClickLeavesTheExamInFront_data();
    void aStrayClickLeavesTheExamInFront();
    void refusesASecondRegistration_data();
    void refusesASecondRegistration();
    void aContinuedExamHoldsTheMenuAsAFreshOne_data();
    void aContinuedExamHoldsTheMenuAsAFreshOne();
    void theWindowsOfARunHaveTitlesOfTheirOwn();

private:
    // Registers Петрова for two operating-rules questions through the access code, category,
    // rule set and examinee windows; `duringTheExam` runs right after "Продолжить...", while
    // the examinee data window stays open beneath the exam, as on a station. The chain of
    // windows is closed after it.
    void registerThroughTheWindows(const std::function<void(ExamineeWindow *)> &duringTheExam = {});
    // Takes up an interrupted exam of Петрова with questions 2 and 3 left, through the access code.
    void continueAnInterruptedExam();

    // Owned here so that cleanup can release the menu, which is built with the title window passed
    // to it, before the title window.
    std::unique_ptr<TitleWindow> m_title;
    std::unique_ptr<MainMenuWindow> m_menu;
};

void TestExamStation::init()
{
    // Installs the four-option question windows for the station before any window of the test
    // opens.
    setUpStation(test::fourOptionExamWindows());
    // Clears the menu and picture locks so a lock left by an earlier test cannot change how the
    // menu reacts; the tests assert that both stay clear.
    modeLocks() = {};
    m_directory->writeLines("bou.txt", bank(10));
    // Staff list in triples of name, position and years, closed by an empty triple; kName is in
    // the second triple.
    m_directory->writeLines("bou_surname.txt", {"Иванов Иван Иванович", "аппаратчик ХВО", "12", kName,
                                                test::kExamineePosition, "7", "", "", ""});
    m_title = std::make_unique<TitleWindow>();
    m_menu = std::make_unique<MainMenuWindow>(m_title.get());
    m_title->show();
    m_menu->show();
    // Waits until the menu is really on screen, so activation checks and mouse clicks reach a
    // shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

void TestExamStation::cleanup()
{
    // The menu goes first because it was created with the title window passed to it, so the title
    // window must still exist when the menu is destroyed.
    m_menu.reset();
    m_title.reset();
    tearDownStation();
}

void TestExamStation::registerThroughTheWindows(const std::function<void(ExamineeWindow *)> &duringTheExam)
{
    // Opening knowledge control from the menu shows the access code window, and the rest of the
    // chain runs inside the enterCode call below.
    m_menu->openKnowledgeControlFromMenu();
    auto *password = windows::instance<ExamPasswordWindow>();
    password->passwordEdit->setText("7");
    // Each window opens from a click in the previous one, all within the one enterCode call, so
    // the step for each is queued by window name beforehand.
    whenShown("TForm17",
              [](QWidget *categories) { static_cast<ExamCategoryWindow *>(categories)->bouButton->click(); });
    whenShown("TForm18", [](QWidget *ruleSets) {
        auto *form = static_cast<ExamRuleSetWindow *>(ruleSets);
        // Two questions, which the tests expect back both in the count message and in the continue
        // window's count field.
        form->operatingCountEdit->setText("2");
        form->operatingRulesButton->click();
    });
    whenShown("TForm19", [duringTheExam](QWidget *window) {
        auto *examinee = static_cast<ExamineeWindow *>(window);
        // Row 1, column 1 is the name cell of the second staff triple, kName.
        examinee->staffGrid->setCurrentCell(1, 1);
        QTest::mouseClick(examinee->continueButton, Qt::LeftButton);
        // Runs while the continue window is in front and the examinee window is still open beneath
        // it.
        if (duringTheExam)
            duringTheExam(examinee);
        examinee->close();
    });
    password->enterCode();
}

void TestExamStation::continueAnInterruptedExam()
{
    m_directory->write("control.txt", test::examQuestionFile({2, 3}));
    m_directory->write("surname.txt", cp1251Lines({kName}));
    m_directory->write("result.txt",
                       test::resultLogHeader() + examfiles::answerBlockBytes(test::sampleAnswer(1, true)));
    test::markRegistered(kName);
    m_user->answers = {true};
    m_menu->openKnowledgeControlFromMenu();
    auto *password = windows::instance<ExamPasswordWindow>();
    password->passwordEdit->setText("7");
    QTest::mouseClick(password->enterButton, Qt::LeftButton);
}

// target picks the window the stray click lands on; rightAfterRegistration adds one more stray
// click before the continue window is first seen active.
void TestExamStation::aStrayClickLeavesTheExamInFront_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("rightAfterRegistration");
    // The examinee data window stays open, modal, beneath the exam: a click on the main menu
    // or the title window brought it forward, and its "Продолжить..." registered again.
    QTest::newRow("main menu, right after registration") << "menu" << true;
    QTest::newRow("title window, right after registration") << "title" << true;
    QTest::newRow("main menu, between questions") << "menu" << false;
    QTest::newRow("title window, between questions") << "title" << false;
}

void TestExamStation::aStrayClickLeavesTheExamInFront()
{
    QFETCH(QString, target);
    QFETCH(bool, rightAfterRegistration);

    // On the menu the click goes to the training picture; on the title window it is a double click
    // on the start button. The checks below expect neither to open training, a new main menu or a
    // message.
    auto strayClick = [&] {
        if (target == "menu")
            QTest::mouseClick(m_menu->trainingPicture, Qt::LeftButton);
        else
            QTest::mouseDClick(m_title->startButton, Qt::LeftButton);
    };
    // Set only at the end of the callback, because a failed QVERIFY inside the lambda returns from
    // the lambda alone; the outer check then fails instead of passing silently.
    bool walked = false;
    registerThroughTheWindows([&](ExamineeWindow *examinee) {
        // The log exactly as registration wrote it; every later check compares against these
        // bytes.
        const QByteArray logAtRegistration = m_directory->read("result.txt");
        QVERIFY(!logAtRegistration.isEmpty());
        if (rightAfterRegistration)
            strayClick();
        // QTRY_VERIFY polls because activation changes arrive through the event loop after the
        // click.
        QTRY_VERIFY(isActive(continueWindow()));
        QVERIFY(examinee->isVisible()); // beneath the exam, as designed
        QVERIFY(isHeldBack(examinee));

        strayClick();
        // Lets any window the click might open appear before the checks run.
        QApplication::processEvents();
        QTRY_VERIFY(isActive(continueWindow()));
        test::saveScreenshot(continueWindow(), QStringLiteral("examstation-after-stray-click-%1").arg(target));
        test::saveScreenshot(m_menu.get(), QStringLiteral("examstation-menu-behind-exam"));

        // Nothing behind the exam took the click: no training, no new main menu, no message.
        QVERIFY(!modeLocks().pictureLock && !modeLocks().menuLock);
        // Only the count message from the registration, for 2 questions; a click that got through
        // would add a message or set a lock.
        QVERIFY(m_user->messages == QStringList{"Будет задано 2 вопроса"});
        QVERIFY(continueWindow()->isVisible());
        QCOMPARE(continueWindow()->questionCountEdit->text(), "2");
        // The log is unchanged byte for byte, so no second registration was written.
        QCOMPARE(m_directory->read("result.txt"), logAtRegistration);

        // The exam itself goes on as before.
        QTest::mouseClick(continueWindow()->continueButton, Qt::LeftButton);
        auto *list = windows::instance<QuestionListWindow>();
        QVERIFY(list->isVisible());
        strayClick();
        QTRY_VERIFY(isActive(list));
        test::saveScreenshot(list, QStringLiteral("examstation-list-after-stray-click-%1").arg(target));
        list->selectCell(1, 1);
        QTest::mouseClick(list->answerButton, Qt::LeftButton);
        auto *question = windows::instance<FourOptionExamWindow>();
        QVERIFY(question->isVisible());
        strayClick();
        QTRY_VERIFY(isActive(question));
        test::saveScreenshot(question, QStringLiteral("examstation-question-after-stray-click-%1").arg(target));
        // Clicks at (5, 5) inside the first option box rather than at its centre, then confirms
        // the answer.
        QTest::mouseClick(question->optionBoxes()[0], Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(question->answerButton, Qt::LeftButton);
        // After an answer the exam returns to the continue window.
        QTRY_VERIFY(isActive(continueWindow()));
        // The answer is appended: the log keeps the registration bytes as its prefix and grows
        // beyond them.
        QVERIFY(m_directory->read("result.txt").startsWith(logAtRegistration));
        QVERIFY(m_directory->read("result.txt").size() > logAtRegistration.size());
        walked = true;
    });
    QVERIFY(walked);
}

void TestExamStation::refusesASecondRegistration_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the examinee data window pressed again") << "examinee";
    QTest::newRow("the access code window") << "password";
    QTest::newRow("the session itself") << "session";
}

void TestExamStation::refusesASecondRegistration()
{
    QFETCH(QString, way);

    ExamineeWindow *registration = nullptr;
    QString refusal;
    registerThroughTheWindows([&](ExamineeWindow *examinee) {
        registration = examinee;
        // Row 0 is the other staff member, so an accepted second registration would change the
        // name in the files.
        if (way == "examinee") {
            examinee->staffGrid->setCurrentCell(0, 1);
            examinee->registerExaminee();
            // Message 0 is the count message of the first registration, so the refusal is message
            // 1.
            refusal = m_user->messages.value(1);
        }
    });
    const QByteArray log = m_directory->read("result.txt");
    const QByteArray name = m_directory->read("surname.txt");
    QVERIFY(!log.isEmpty());

    if (way == "password") {
        // Clears the recorded messages so that the refusal is message 0.
        m_user->clear();
        auto *password = windows::instance<ExamPasswordWindow>();
        // The access code window is shown by hand while the exam runs; a correct code must close
        // it without opening the category window.
        password->show();
        password->passwordEdit->setText("7");
        password->enterCode();
        QVERIFY(!test::shownWindow("TForm17"));
        QVERIFY(!password->isVisible());
        refusal = m_user->messages.value(0);
    } else if (way == "session") {
        // Goes straight to the session, past every window; its refusal has to arrive as an
        // AppError carrying the text.
        try {
            exam::Session::current()->registerExaminee({"Иванов Иван Иванович", "аппаратчик ХВО", "bou"},
                                                       operatingRules(QLatin1StringView("bou")), 2);
            QFAIL("a second registration was taken");
        } catch (const AppError &error) {
            refusal = error.text();
        }
    }
    // Each of the three ways must name the examinee already registered and say that registration
    // is closed.
    QVERIFY2(refusal.contains(kName) && refusal.contains("Регистрация закрыта"), qPrintable(refusal));
    // Neither file, the session's examinee nor the drawn count changed.
    QCOMPARE(m_directory->read("result.txt"), log);
    QCOMPARE(m_directory->read("surname.txt"), name);
    QCOMPARE(exam::Session::current()->examineeName(), kName);
    QCOMPARE(continueWindow()->questionCountEdit->text(), "2");
    Q_UNUSED(registration);
}

void TestExamStation::aContinuedExamHoldsTheMenuAsAFreshOne_data()
{
    QTest::addColumn<bool>("continued");
    QTest::addColumn<QString>("entry");
    // Ten rows: each of the five menu entries, once after a continued exam and once after a
    // freshly registered one.
    for (const bool continued : {true, false}) {
        const char *how = continued ? "continued" : "registered";
        for (const char *entry : {"training", "training picture", "knowledge control", "results", "editor"})
            QTest::addRow("%s, %s", how, entry) << continued << QString::fromLatin1(entry);
    }
}

void TestExamStation::aContinuedExamHoldsTheMenuAsAFreshOne()
{
    QFETCH(bool, continued);
    QFETCH(QString, entry);

    // Both starts leave the continue window in front, which the next two checks confirm before the
    // menu is touched.
    continued ? continueAnInterruptedExam() : registerThroughTheWindows();
    QVERIFY(continueWindow()->isVisible());
    QTRY_VERIFY(isActive(continueWindow()));
    const QByteArray log = m_directory->read("result.txt");

    // A click on the menu does not reach it at all.
    QTest::mouseClick(m_menu->resultsPicture, Qt::LeftButton);
    QTest::mouseClick(m_menu->trainingPicture, Qt::LeftButton);
    QTRY_VERIFY(isActive(continueWindow()));

    // Nor does an entry that reaches it some other way.
    m_user->clear();
    // Maps each row's entry name to the menu method behind it, so the handler is called directly
    // without going through a click.
    const QHash<QString, void (MainMenuWindow::*)()> entries{
        {"training", &MainMenuWindow::openTrainingFromMenu},
        {"training picture", &MainMenuWindow::openTrainingFromPicture},
        {"knowledge control", &MainMenuWindow::openKnowledgeControlFromMenu},
        {"results", &MainMenuWindow::openResultsFromMenu},
        {"editor", &MainMenuWindow::openEditorFromMenu},
    };
    (m_menu.get()->*entries.value(entry))();
    // Each entry gives exactly the under-way message for kName and nothing else.
    QCOMPARE(m_user->messages, QStringList{MainMenuWindow::examUnderWayText(kName)});
    QVERIFY(!modeLocks().menuLock && !modeLocks().pictureLock);
    QVERIFY(m_menu->isVisible()); // closing it would end the run under the exam
    QVERIFY(!windows::instance<ExamPasswordWindow>()->isVisible());
    // No other password dialog appeared either.
    QVERIFY(!test::shownWindow("TPasswordDlg1") && !test::shownWindow("EditorPasswordWindow"));
    QVERIFY(continueWindow()->isVisible());
    QCOMPARE(m_directory->read("result.txt"), log);
}

void TestExamStation::theWindowsOfARunHaveTitlesOfTheirOwn()
{
    // The windows an exam may show together: the window list tells them apart by title.
    const std::vector<std::unique_ptr<QWidget>> windows = [] {
        std::vector<std::unique_ptr<QWidget>> made;
        made.emplace_back(new TitleWindow);
        made.emplace_back(new MainMenuWindow);
        made.emplace_back(new ExamPasswordWindow);
        made.emplace_back(new ExamCategoryWindow);
        made.emplace_back(new ExamRuleSetWindow);
        made.emplace_back(new ExamineeWindow);
        return made;
    }();
    QStringList titles;
    for (const auto &window : windows)
        titles << window->windowTitle();
    // Three further windows come from the window registry by object name.
    for (const char *name : {"TForm2", "TForm5", "TControl_Dialog4"})
        titles << windows::instance(QString::fromLatin1(name))->windowTitle();
    // A set of the titles as large as the list means no two titles are the same.
    QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
    for (const QString &title : std::as_const(titles))
        QVERIFY2(!title.isEmpty() && !title.contains("АОС ХЦ"), qPrintable(title));
    // The designed caption stays at the head of the titles that had it.
    QVERIFY(titles[0].startsWith("2000") && titles[1].startsWith("2000") && titles[5].startsWith("2000"));
}

AOS_TEST_MAIN(TestExamStation)
#include "tst_examstation.moc"
