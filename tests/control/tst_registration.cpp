/*
 * Tests the path from the access code to the continue window and the windows it passes: the rule
 * set window that decides how many questions to draw, and the examinee window with its editable
 * staff grid. init writes a ten-question bank, a thirty-question bank and a two-person staff list.
 * Tests either walk the whole chain with whenShown handlers queued by window name, or build one
 * window alone and call its methods. drawnQuestions reads control.txt back and returns an empty
 * list unless each drawn record is a verbatim copy of the bank record and the count line matches.
 * Because of that, a check on the draw count also checks the file's contents. Results are read
 * from result.txt, surname.txt and the messages and errors recorded by the test user.
 */
#include "app/mainmenuwindow.h"
#include "app/windowset.h"
#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examrulesetwindow.h"
#include "exam/examfiles.h"
#include "exam/examlock.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/examstation.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"
#include "training/questionlistwindow.h"
#include "widgets/statuspanels.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::RecordingInteraction;
using aos::test::whenShown;
using aos::test::WorkingDirectory;

namespace {

// The start-up windows the registration reaches.
QStringList record(int k)
{
    // The bank record of question k: eleven lines whose first holds the "Вопрос k" heading that
    // drawnQuestions parses.
    return test::numberedRecord(k);
}
// Bank lines for questions 1 to questions; a count below 1 gives no records.
QStringList bank(int questions)
{
    QList<int> numbers;
    for (int k = 1; k <= questions; ++k)
        numbers << k;
    return test::bankLines(test::numberedRecords(numbers));
}
// Two persons as triples of name, position and years, then an empty triple. The grid shows them as
// rows 0 and 1, plus an empty row 2 for a new person.
const QStringList kStaff{
    "Иванов Иван Иванович", "аппаратчик ХВО", "12", "Петрова Анна Сергеевна", "мастер смены", "7", "", "", ""};

// The drawn question numbers of control.txt, in file order, checked to be verbatim records.
QList<int> drawnQuestions(const WorkingDirectory &directory)
{
    const QByteArray content = directory.read("control.txt");
    QByteArrayList lines = content.split('\n');
    // Every line ends in CR LF, so splitting on LF leaves an empty last element and a CR at the
    // end of each line.
    lines.removeLast(); // after the last CR LF
    QList<int> drawn;
    for (qsizetype line = 1; line + 10 < lines.size(); line += 11) {
        // chopped(1) drops the CR, and the number is read after the "Вопрос " prefix, so a heading
        // "Вопрос 7" gives 7.
        const QString text = cp1251::decode(lines[line].chopped(1));
        const int k = text.mid(QStringLiteral("Вопрос ").size()).toInt();
        drawn << k;
        QByteArray recordBytes;
        for (int i = 0; i < 11; ++i)
            recordBytes += lines[line + i] + '\n';
        // A record that differs from the bank's bytes empties the result, so size checks on it
        // fail as well.
        if (recordBytes != cp1251Lines(record(k)))
            return {};
    }
    // The count line must equal the number of records found, followed by its CR.
    if (lines.value(0) != QByteArray::number(drawn.size()) + '\r')
        return {};
    return drawn;
}

} // namespace

class TestRegistration : public aos::test::ExamStationTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void entersOnlyWithTheAccessCode();
    void registersAnExamineeFromCategoryToContinueWindow();
    void decidesTheNumberOfQuestions_data();
    void decidesTheNumberOfQuestions();
    void abandonsTheStartWhenAFileIsMissing_data();
    void abandonsTheStartWhenAFileIsMissing();
    void refusesMoreQuestionsThanTheBankHolds_data();
    void refusesMoreQuestionsThanTheBankHolds();
    void showsEveryPersonAndSavesTheGrid();
    void refusesToContinueWithoutAnExaminee();
    void confirmingWithoutANameSaysWhatToDo();
    void showsEveryCellOfTheStaffWhole();

private:
};

void TestRegistration::init()
{
    setUpStation(test::fourOptionExamWindows());
    m_directory->writeLines("bou.txt", bank(10));
    // A thirty-question bank alongside the ten-question one.
    m_directory->writeLines("ptb.txt", bank(30));
    m_directory->writeLines("bou_surname.txt", kStaff);
}

void TestRegistration::cleanup()
{
    tearDownStation();
}

void TestRegistration::entersOnlyWithTheAccessCode()
{
    MainMenuWindow menu;
    menu.openKnowledgeControlFromMenu();
    auto *password = windows::instance<ExamPasswordWindow>();
    QVERIFY(password->isVisible());

    // A wrong code is ignored: the window stays open with its text.
    password->passwordEdit->setText("8");
    // A wrong code, 8, changes nothing and opens no category window.
    password->enterCode();
    QVERIFY(password->isVisible());
    QCOMPARE(password->passwordEdit->text(), "8");
    QVERIFY(!test::shownWindow("TForm17"));

    bool categoriesShown = false;
    // Closing the category window at once ends the chain, so the click below returns.
    whenShown("TForm17", [&](QWidget *categories) {
        categoriesShown = true;
        static_cast<ExamCategoryWindow *>(categories)->closeButton->click();
    });
    password->passwordEdit->setText("7");
    QTest::mouseClick(password->enterButton, Qt::LeftButton);
    QVERIFY(categoriesShown);
    QVERIFY(!password->isVisible());

    // The code does not stay behind in the field for the next person.
    menu.openKnowledgeControlFromMenu();
    QVERIFY(password->isVisible());
    QCOMPARE(password->passwordEdit->text(), QString());
    // An empty field is a wrong code too, and the window stays open.
    password->enterCode();
    QVERIFY(password->isVisible());
    password->close();
}

void TestRegistration::registersAnExamineeFromCategoryToContinueWindow()
{
    auto *password = windows::instance<ExamPasswordWindow>();
    // Shown by hand, without the menu, to start the chain directly.
    password->show();
    password->passwordEdit->setText("7");

    whenShown("TForm17",
              [](QWidget *categories) { static_cast<ExamCategoryWindow *>(categories)->bouButton->click(); });
    whenShown("TForm18", [](QWidget *ruleSets) {
        auto *form = static_cast<ExamRuleSetWindow *>(ruleSets);
        // The category button hands its key to the rule set window.
        QCOMPARE(form->categoryKey(), QLatin1StringView("bou"));
        // Asking for 7 from the ten-question bank is cut to 5, half the bank, as the message and
        // the continue window show below.
        form->operatingCountEdit->setText("7");
        form->operatingRulesButton->click();
    });
    bool registered = false;
    whenShown("TForm19", [&](QWidget *window) {
        auto *examinee = static_cast<ExamineeWindow *>(window);
        // Three rows: two persons and the empty row for a new one. Column 0 numbers rows from 1,
        // so row 1 shows 2.
        QCOMPARE(examinee->staffGrid->rowCount(), 3);
        QCOMPARE(examinee->staffGrid->item(1, 1)->text(), "Петрова Анна Сергеевна");
        QCOMPARE(examinee->staffGrid->item(1, 0)->text(), "2");
        examinee->staffGrid->setCurrentCell(1, 1);
        // Confirm copies the chosen name into the name field before continue registers it.
        examinee->confirmNameButton->click();
        QCOMPARE(examinee->examineeNameEdit->text(), "Петрова Анна Сергеевна");
        examinee->continueButton->click();

        auto *continueWindow = windows::instance<ContinueWindow>();
        QVERIFY(continueWindow->isVisible());
        QCOMPARE(continueWindow->questionCountEdit->text(), "5");
        QCOMPARE(continueWindow->examineeNameLabel->text(), "Петрова Анна Сергеевна");
        QCOMPARE(continueWindow->ruleSetTitleLabel->text(), "Правил технической эксплуатации");
        QCOMPARE(continueWindow->bankFileLabel->text(), "bou.txt");
        registered = true;
        examinee->closeButton->click();
    });
    password->enterCode();
    QVERIFY(registered);

    // Every window of the chain has closed; the continue window stays.
    QVERIFY(!test::shownWindow("TForm19") && !test::shownWindow("TForm18") && !test::shownWindow("TForm17"));
    QVERIFY(!password->isVisible());
    QVERIFY(windows::instance<ContinueWindow>()->isVisible());

    // The count is the only message recorded.
    QCOMPARE(m_user->messages, QStringList{"Будет задано 5 вопросов"});
    const QList<int> drawn = drawnQuestions(*m_directory);
    QCOMPARE(drawn.size(), 5);
    // Five distinct question numbers, so no record was drawn twice.
    QCOMPARE(QSet<int>(drawn.begin(), drawn.end()).size(), 5);
    // The result header carries today's date in the locale's short format, so the expected line is
    // built the same way.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // After registration, result.txt holds only the date line, the name and the position.
    QCOMPARE(m_directory->read("result.txt"),
             cp1251Lines({" Дата сдачи  " + today, "Петрова Анна Сергеевна", "мастер смены"}));
    QCOMPARE(m_directory->read("surname.txt"), cp1251Lines({"Петрова Анна Сергеевна"}));
}

void TestRegistration::decidesTheNumberOfQuestions_data()
{
    QTest::addColumn<bool>("safetyRules");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("drawn");

    // 7 asked of ten questions is capped at 5.
    QTest::newRow("capped at half the bank") << false << "7" << QStringList{"Будет задано 5 вопросов"} << 5;
    // An empty field falls back to 3, and the fallback gets its own message before the count
    // message.
    QTest::newRow("empty field, safety rules")
        << true << "" << QStringList{"Вы не ввели количество вопросов - ввожу 3 вопроса...", "Будет задано 3 вопроса"}
        << 3;
    QTest::newRow("empty field, operating rules")
        << false << "" << QStringList{"Вы не ввели количество вопросов - ввожу 3 вопроса...", "Будет задано 3 вопроса"}
        << 3;
    QTest::newRow("zero") << true << "0" << QStringList{"Будет задано 0 вопросов"} << 0;
    // Only the leading digits count: "4abc" gives 4.
    QTest::newRow("digits then letters") << true << "4abc" << QStringList{"Будет задано 4 вопроса"} << 4;
    // A negative count becomes 0.
    QTest::newRow("negative") << true << "-2" << QStringList{"Будет задано 0 вопросов"} << 0;
    QTest::newRow("the whole safety half") << true << "15" << QStringList{"Будет задано 15 вопросов"} << 15;
}

void TestRegistration::decidesTheNumberOfQuestions()
{
    QFETCH(bool, safetyRules);
    QFETCH(QString, field);
    QFETCH(QStringList, messages);
    QFETCH(int, drawn);

    ExamRuleSetWindow ruleSets;
    ruleSets.setCategoryKey(QLatin1StringView("bou"));
    QLineEdit *countField = safetyRules ? ruleSets.safetyCountEdit : ruleSets.operatingCountEdit;
    countField->setText(field);
    // -1 stays if the examinee window never opens.
    int questionCount = -1;
    whenShown("TForm19", [&](QWidget *window) {
        questionCount = int(static_cast<ExamineeWindow *>(window)->questionCount());
        window->close();
    });
    // Each start opens the examinee window, where the handler reads the count and closes it.
    safetyRules ? ruleSets.startSafetyRules() : ruleSets.startOperatingRules();

    QCOMPARE(m_user->messages, messages);
    QCOMPARE(questionCount, drawn);
    // The field is rewritten with the count used, so "4abc" becomes "4" and "-2" becomes "0".
    QCOMPARE(countField->text(), QString::number(drawn));
    QCOMPARE(drawnQuestions(*m_directory).size(), drawn);
}

void TestRegistration::abandonsTheStartWhenAFileIsMissing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("staff list") << "bou_surname.txt";
    QTest::newRow("bank") << "bou.txt";
}

void TestRegistration::abandonsTheStartWhenAFileIsMissing()
{
    QFETCH(QString, missing);

    QVERIFY(QFile::remove(m_directory->path() + '/' + missing));
    // A marker line shows that the previous draw survives a start that fails.
    m_directory->write("control.txt", "previous exam\r\n");
    ExamRuleSetWindow ruleSets;
    ruleSets.setCategoryKey(QLatin1StringView("bou"));
    ruleSets.show();
    ruleSets.operatingCountEdit->setText("3");
    bool examineeShown = false;
    whenShown(
        "TForm19",
        [&](QWidget *window) {
            examineeShown = true;
            window->close();
        },
        300);
    QTest::mouseClick(ruleSets.operatingRulesButton, Qt::LeftButton);
    // Gives the examinee window time to open if the start went on, before the checks.
    QTest::qWait(400);

    // Either missing file gives the same single error and no message.
    QCOMPARE(m_user->errors, QStringList{"File not found"});
    QVERIFY(m_user->messages.isEmpty());
    QVERIFY(!examineeShown);
    // The rule set window stays open so the user can try again.
    QVERIFY(ruleSets.isVisible());
    QCOMPARE(m_directory->read("control.txt"), QByteArray("previous exam\r\n"));
}

void TestRegistration::refusesMoreQuestionsThanTheBankHolds_data()
{
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<QString>("typed");
    // The count line claims far more questions than the ten records present. The first two typed
    // counts are within half of the claimed count, so the half-bank cap does not shrink them; the
    // last sits at the 64-bit maximum.
    QTest::newRow("a count line of two thousand million") << "2000000000"
                                                          << "1000000000";
    QTest::newRow("five million typed") << "20000000"
                                        << "5000000";
    QTest::newRow("the 64-bit limit") << "9223372036854775807"
                                      << "9223372036854775807";
}

void TestRegistration::refusesMoreQuestionsThanTheBankHolds()
{
    QFETCH(QString, countLine);
    QFETCH(QString, typed);

    QStringList lines = bank(10);
    lines[0] = countLine;
    m_directory->writeLines("bou.txt", lines);
    m_directory->write("control.txt", "previous exam\r\n");
    ExamRuleSetWindow ruleSets;
    ruleSets.setCategoryKey(QLatin1StringView("bou"));
    ruleSets.show();
    ruleSets.operatingCountEdit->setText(typed);
    QTest::mouseClick(ruleSets.operatingRulesButton, Qt::LeftButton);

    // Exactly one error, one that begins "Нельзя задать", and no count message.
    QCOMPARE(m_user->errors.size(), 1);
    QVERIFY2(m_user->errors[0].startsWith(QStringLiteral("Нельзя задать ")), qPrintable(m_user->errors[0]));
    QVERIFY(m_user->messages.isEmpty());
    // control.txt keeps its old contents, and the exam lock is not held here after the refusal.
    QCOMPARE(m_directory->read("control.txt"), QByteArray("previous exam\r\n"));
    QVERIFY(!examlock::heldHere());
}

void TestRegistration::showsEveryPersonAndSavesTheGrid()
{
    QStringList staff;
    // Eight persons as triples, then an empty triple closing the list.
    for (int person = 1; person <= 8; ++person)
        staff << QStringLiteral("Работник %1").arg(person) << "аппаратчик" << QString::number(person);
    staff << ""
          << ""
          << "";
    m_directory->writeLines("bou_surname.txt", staff);

    ExamineeWindow examinee;
    examinee.setExam(operatingRules(QLatin1StringView("bou")), QLatin1StringView("bou"));
    examinee.showStaff(examfiles::loadStaffList("bou_surname.txt"));
    QCOMPARE(examinee.staffGrid->rowCount(), 9); // eight persons and a row for a new one
    QCOMPARE(examinee.staffGrid->item(7, 1)->text(), "Работник 8");

    // A new person typed into the empty row; another empty row stands ready.
    examinee.staffGrid->setItem(8, 1, new QTableWidgetItem("Новиков Пётр"));
    examinee.staffGrid->setItem(8, 2, new QTableWidgetItem("аппаратчик"));
    QCOMPARE(examinee.staffGrid->rowCount(), 10);
    QCOMPARE(examinee.staffGrid->item(8, 0)->text(), "9");
    examinee.saveChanges();

    // The new triple goes at index 24, after eight triples (8 × 3 = 24) and before the closing
    // empty one, with its years left empty.
    staff.insert(24, "Новиков Пётр");
    staff.insert(25, "аппаратчик");
    staff.insert(26, "");
    QCOMPARE(m_directory->read("bou_surname.txt"), cp1251Lines(staff));
    // Loading the saved file back gives nine persons.
    QCOMPARE(examfiles::loadStaffList("bou_surname.txt").size(), 9);
    // The window says that the list was saved.
    QVERIFY(examinee.statusPanels->panelText(0).startsWith("Изменения записаны в bou_surname.txt"));
}

void TestRegistration::showsEveryCellOfTheStaffWhole()
{
    // The sample staff lists' longest name and position; the years of service are short.
    m_directory->writeLines("bou_surname.txt", {"Ковалев Андрей Петрович", "Аппаратчик БОУ 5 разряда", "14",
                                                "Литвиненко Владимир Федорович",
                                                "Инженер по наладке водно-химического режима", "7", "", "", ""});
    ExamineeWindow examinee;
    examinee.setExam(operatingRules(QLatin1StringView("bou")), QLatin1StringView("bou"));
    examinee.showStaff(examfiles::loadStaffList("bou_surname.txt"));
    examinee.show();
    QVERIFY(QTest::qWaitForWindowExposed(&examinee));
    QTableWidget *grid = examinee.staffGrid;
    // Lists each cell whose text width plus 6 pixels is more than its column width, with both
    // widths for the failure message.
    const auto cutCells = [grid] {
        QStringList cut;
        const QFontMetrics metrics(grid->font());
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QTableWidgetItem *item = grid->item(row, column);
                // The cell's text margins take a few pixels on each side.
                if (item && metrics.horizontalAdvance(item->text()) + 6 > grid->columnWidth(column))
                    cut << QStringLiteral("%1 (%2 of %3 px)")
                               .arg(item->text())
                               .arg(grid->columnWidth(column))
                               .arg(metrics.horizontalAdvance(item->text()));
            }
        }
        return cut;
    };
    // Polled, so column widths set after the window is first shown are taken into account.
    QTRY_VERIFY2(cutCells().isEmpty(), qPrintable(cutCells().join(u", ")));
    test::saveScreenshot(&examinee, "TForm19-staff");
}

void TestRegistration::refusesToContinueWithoutAnExaminee()
{
    ExamineeWindow examinee;
    examinee.setExam(operatingRules(QLatin1StringView("bou")), QLatin1StringView("bou"));
    examinee.showStaff(examfiles::loadStaffList("bou_surname.txt"));
    // With nothing chosen, registering only shows the no-examinee message.
    examinee.registerExaminee();
    QCOMPARE(m_user->messages, QStringList{ExamineeWindow::noExamineeText()});

    // The cell the grid makes current when it takes the focus chooses nobody.
    m_user->clear();
    examinee.show();
    QVERIFY(QTest::qWaitForWindowExposed(&examinee));
    examinee.staffGrid->setFocus();
    QApplication::processEvents();
    // Taking the focus makes some cell current; the click below checks that such a cell still
    // chooses nobody.
    QVERIFY(examinee.staffGrid->currentIndex().isValid());
    QTest::mouseClick(examinee.continueButton, Qt::LeftButton);
    QCOMPARE(m_user->messages, QStringList{ExamineeWindow::noExamineeText()});
    QCOMPARE(examinee.examineeNameEdit->text(), QString());

    examinee.staffGrid->setCurrentCell(2, 1); // the empty row for a new person
    examinee.registerExaminee();
    // A second no-examinee message, with no file written and no continue window.
    QCOMPARE(m_user->messages.size(), 2);
    QVERIFY(!m_directory->exists("result.txt"));
    QVERIFY(!m_directory->exists("surname.txt"));
    QVERIFY(!windows::instance<ContinueWindow>()->isVisible());

    // A row the user moves to with the keys counts.
    QTest::keyClick(examinee.staffGrid, Qt::Key_Up);
    QTest::keyClick(examinee.staffGrid, Qt::Key_Up);
    examinee.registerExaminee();
    QCOMPARE(m_directory->read("surname.txt"), cp1251Lines({"Иванов Иван Иванович"}));
}

void TestRegistration::confirmingWithoutANameSaysWhatToDo()
{
    ExamineeWindow examinee;
    examinee.setExam(operatingRules(QLatin1StringView("bou")), QLatin1StringView("bou"));
    examinee.showStaff(examfiles::loadStaffList("bou_surname.txt"));
    examinee.show();
    QVERIFY(QTest::qWaitForWindowExposed(&examinee));
    QTest::mouseClick(examinee.confirmNameButton, Qt::LeftButton); // no row chosen
    examinee.staffGrid->setCurrentCell(2, 1);                      // the empty row for a new person
    QTest::mouseClick(examinee.confirmNameButton, Qt::LeftButton);
    // Both attempts, with no row chosen and with the empty row, give the same no-name message.
    QCOMPARE(m_user->messages, QStringList(2, ExamineeWindow::noNameToConfirmText()));
    QCOMPARE(examinee.examineeNameEdit->text(), QString());

    examinee.staffGrid->setCurrentCell(1, 1);
    QTest::mouseClick(examinee.confirmNameButton, Qt::LeftButton);
    // A real name adds no message and fills the name field.
    QCOMPARE(m_user->messages.size(), 2);
    QVERIFY(!examinee.examineeNameEdit->text().isEmpty());
}

AOS_TEST_MAIN(TestRegistration)
#include "tst_registration.moc"
