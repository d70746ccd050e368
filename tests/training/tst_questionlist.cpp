/*
 * Tests the training question list. Before each test, init writes a sample bank into a fresh
 * working directory and builds a window set from questionWindows. Each test then opens the list
 * through showQuestionList, the way a category window does. withList's zero-delay timer runs once
 * that call's event loop is going: it finds the shown list, runs the test body and closes the
 * list. Answering a row hands the record, chosen by its type name, to one of the start-up question
 * windows. The tests reach those windows through aos::windows::instance and check what they show,
 * which ones are visible, and which errors RecordingInteraction collected.
 */
#include "app/windowset.h"
#include "bank/answerkey.h"
#include "platform/picture.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "training/eightoptionquestionwindow.h"
#include "training/formulaquestionwindow.h"
#include "training/fouroptionquestionwindow.h"
#include "training/multipleanswerquestionwindow.h"
#include "training/picturequestionwindow.h"
#include "training/questionlist.h"
#include "training/questionlistwindow.h"
#include "training/shortthreeoptionquestionwindow.h"
#include "training/sixoptionquestionwindow.h"
#include "training/threeoptionquestionwindow.h"
#include "widgets/optiontext.h"
#include "widgets/wholelinestextview.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace aos;

using aos::QuestionWindow;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

using aos::windows::create;

namespace {

// The training question windows as start-up instances, as the question list finds them.
constexpr aos::windows::WindowClass questionWindows[] = {
    {"TForm2", create<QuestionListWindow>},
    {"TBasic_Dialog6", create<SixOptionQuestionWindow>},
    {"TBasic_Dialog8", create<EightOptionQuestionWindow>},
    {"TBasic_Dialog3", create<ThreeOptionQuestionWindow>},
    {"TBasic_Dialog4", create<FourOptionQuestionWindow>},
    {"TBasic_Dialog3_short", create<ShortThreeOptionQuestionWindow>},
    {"TPicture_Dialog3", create<PictureQuestionWindow>},
    {"TBasic_Dialog6_multy", create<MultipleAnswerQuestionWindow>},
    {"TBasic_Dialog6_equation", create<FormulaQuestionWindow>},
};

// Builds one bank record as exactly 11 lines: text, type name, key line, then 8 option slots.
// Missing slots are padded with empty strings and any beyond 8 are dropped, so options("три", 3)
// gives three texts and five empty lines. eachPressReadsTheRecordAfresh relies on this fixed
// length.
QStringList record(const QString &text, const QString &type, const QString &key, const QStringList &slots)
{
    QStringList lines{text, type, key};
    for (int slot = 0; slot < 8; ++slot)
        lines.append(slot < slots.size() ? slots.at(slot) : QString());
    return lines;
}

// Gives "prefix 1" to "prefix count", so options("шесть", 2) is {"шесть 1", "шесть 2"}; a count of
// 0 gives an empty list.
QStringList options(const QString &prefix, int count)
{
    QStringList texts;
    for (int option = 1; option <= count; ++option)
        texts.append(QStringLiteral("%1 %2").arg(prefix).arg(option));
    return texts;
}

// Rule-set title handed to showQuestionList; both the list and every filled question window are
// checked to show it.
const QString title = QStringLiteral("Правил техники безопасности");

// One question of every dialog type, then the ones that fail.
QStringList sampleBank()
{
    // The first line is the question count the list reads. The records that follow become list
    // rows 1 to 15 in this order, and the tests name them by that row number.
    QStringList lines{QStringLiteral("16")};
    lines += record("Шесть вариантов", "Basic_Dialog6", "2 4 0", options("шесть", 6));
    lines += record("Три варианта", "Basic_Dialog3", "1 0 0", options("три", 3));
    lines += record("Четыре варианта", "Basic_Dialog4", "4 0 0", options("четыре", 4));
    lines += record("Восемь вариантов", "Basic_Dialog8", "1 8 0", options("восемь", 8));
    lines += record("Три коротких", "Basic_Dialog3_short", "3 0 0", options("коротко", 3));
    lines += record("Картинки", "Picture_Dialog3", "2 0 0",
                    {"pictures/mark8.bmp", "pictures/mark.ico", "pictures/valve.wmf"});
    lines += record("Несколько верных", "Basic_Dialog6_multy", "1 3 0", options("много", 6));
    // Six copies of the same formula file, one per formula option.
    lines += record("Формулы", "Formula_Dialog6", "3 0 0", QStringList(6, "rtf/formula.rtf"));
    // The old type name without a digit; the dispatch test expects it to open the six-option
    // window.
    lines += record("Старое имя", "Basic_Dialog", "5 0 0", options("старое", 6));
    // The same name in lower case; the dispatch test expects it to open no window at all.
    lines += record("Строчные буквы", "basic_dialog6", "1 0 0", options("нет", 6));
    // A key line with a single number; answering row 11 gives "Invalid numeric input" and leaves
    // the window as it was.
    lines += record("Неполный ключ", "Basic_Dialog6", "1", options("ключ", 6));
    // Rows 12, 13 and 14 each name a file that cannot be loaded, second in their option list, for
    // missingFilesStopTheFilling.
    lines += record("Нет картинки", "Picture_Dialog3", "1 0 0",
                    {"pictures/mark8.bmp", "missing.bmp", "pictures/mark.ico"});
    lines += record("Чужой формат", "Picture_Dialog3", "1 0 0",
                    {"pictures/mark8.bmp", "picture.gif", "pictures/mark.ico"});
    lines += record("Нет формулы", "Formula_Dialog6", "1 0 0", {"rtf/formula.rtf", "missing.rtf"});
    // A capital M in the type suffix still reaches the multiple-answer window (row 15).
    lines += record("Заглавная M", "Basic_Dialog6_Multy", "2 0 0", options("Много", 6));
    return lines; // the count promises a 16th question the file does not hold
}

// Finds the list that showQuestionList put on screen. The start-up instance registered as TForm2
// is skipped; examModeAsksForAChoice drives that one directly. Returns null while no other list is
// visible.
QuestionListWindow *openList()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *list = qobject_cast<QuestionListWindow *>(window);
        if (list && list->isVisible() && list != aos::windows::instance(u"TForm2"))
            return list;
    }
    return nullptr;
}

// Opens the training list of a bank the way a category window does and runs `use` on it
// while it is shown; closes it afterwards with its own close button.
void withList(const QString &bank, const std::function<void(QuestionListWindow &)> &use)
{
    // Parent for the list and context of the timer, so the timer's lambda is dropped if owner goes
    // out of scope before it fires.
    QWidget owner;
    bool used = false;
    // The single-shot timer can only fire inside an event loop run by showQuestionList. If no list
    // is visible at that moment, used stays false and the check below fails.
    QTimer::singleShot(0, &owner, [&] {
        QuestionListWindow *list = openList();
        if (!list)
            return;
        used = true;
        use(*list);
        // A failed check inside `use` returns only from that lambda, so this click still runs;
        // closing through the list's own button lets showQuestionList return.
        QTest::mouseClick(list->closeButton, Qt::LeftButton);
    });
    aos::training::showQuestionList(&owner, bank, title);
    QVERIFY2(used, "the question list was not shown");
}

// Selects a row the way the user does: a click on its question text.
void choose(QuestionListWindow &list, int row)
{
    // Column 1 holds the question text. Row 0 of the grid is a heading row, so grid row n is
    // question n.
    QTableWidgetItem *cell = list.questionGrid->item(row, 1);
    // Scrolls first so the item's rect lies inside the viewport. Otherwise a click meant for a row
    // below the fold, such as row 55 of 60, would land outside the viewport.
    list.questionGrid->scrollToItem(cell);
    QTest::mouseClick(list.questionGrid->viewport(), Qt::LeftButton, {},
                      list.questionGrid->visualItemRect(cell).center());
}

// Chooses the row, then presses the list's answer button.
void answer(QuestionListWindow &list, int row)
{
    choose(list, row);
    QTest::mouseClick(list.answerButton, Qt::LeftButton);
}

// Looks up the start-up window registered under that name; yields null if it is not a
// QuestionWindow.
QuestionWindow *questionWindow(const QString &designedName)
{
    return qobject_cast<QuestionWindow *>(aos::windows::instance(designedName));
}

// Lists the object names of the visible question windows in questionWindows order, so two open
// windows always compare in table order. The cast skips the list window itself.
QStringList visibleQuestionWindows()
{
    QStringList shown;
    for (const auto &row : questionWindows) {
        QWidget *window = aos::windows::instance(QString::fromLatin1(row.designedName));
        if (window->isVisible() && qobject_cast<QuestionWindow *>(window))
            shown.append(window->objectName());
    }
    return shown;
}

// Each option as "objectName=text", such as "Memo2=четыре 1". Windows that are not
// TextQuestionWindow, such as the picture and formula windows, give an empty list.
QStringList optionTexts(QuestionWindow *window)
{
    QStringList texts;
    if (auto *textWindow = qobject_cast<aos::TextQuestionWindow *>(window)) {
        for (const aos::OptionText *memo : textWindow->optionMemos())
            texts.append(memo->objectName() + "=" + memo->toPlainText());
    }
    return texts;
}

// Pairs names and texts by index into "name=text"; texts must hold at least as many entries as
// names.
QStringList memoTexts(const QStringList &names, const QStringList &texts)
{
    QStringList pairs;
    for (int i = 0; i < names.size(); ++i)
        pairs.append(names.at(i) + "=" + texts.at(i));
    return pairs;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts from the same bank file and a new
// set of windows.
class TestQuestionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listShowsEveryQuestionOfTheBank();
    void listOfSixtyAndOfNone_data();
    void listOfSixtyAndOfNone();
    void dispatchFillsTheWindowOfTheType_data();
    void dispatchFillsTheWindowOfTheType();
    void picturesAndFormulasAreLoaded();
    void theHighlightedRowIsTheChosenOne();
    void arrowKeysChooseToo();
    void enterAnswersAndTabReachesTheButtons();
    void theHeadingStaysInView();
    void eachPressReadsTheRecordAfresh();
    void badKeyLineLeavesThePreviousContent();
    void missingFilesStopTheFilling_data();
    void missingFilesStopTheFilling();
    void missingBankShowsNoWindow();
    void examModeAsksForAChoice();
    void neverScrollsSideways();

private:
    // Temporary directory holding bank.txt and the fixture files; the tests open banks by relative
    // name from it.
    std::unique_ptr<WorkingDirectory> m_directory;
    // The start-up windows built from questionWindows; recreated for each test so no filled
    // content carries over.
    std::unique_ptr<aos::windows::WindowSet> m_windows;
};

void TestQuestionList::init()
{
    m_windows.reset();
    m_directory = std::make_unique<WorkingDirectory>();
    m_directory->writeLines("bank.txt", sampleBank());
    // Copies each fixture under the same relative path that the bank records name.
    for (const QString fixture : {"pictures/mark8.bmp", "pictures/mark.ico", "pictures/valve.wmf", "rtf/formula.rtf"})
        m_directory->copyFixture(fixture);
    // The window set is built once the bank and fixtures are in place.
    m_windows = std::make_unique<aos::windows::WindowSet>(questionWindows);
}

void TestQuestionList::cleanup()
{
    // Windows go before the directory, the reverse of the order init creates them.
    m_windows.reset();
    m_directory.reset();
}

void TestQuestionList::listShowsEveryQuestionOfTheBank()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        QCOMPARE(list.modeLabel->text(), QuestionListWindow::trainingMode());
        QCOMPARE(list.ruleSetTitleLabel->text(), title);
        QCOMPARE(list.bankFileLabel->text(), "bank.txt");
        // 17 rows: the heading row plus the 16 questions the count line promises.
        QCOMPARE(list.questionGrid->rowCount(), 17);
        QCOMPARE(list.questionGrid->item(0, 0)->text(), "№");
        QCOMPARE(list.questionGrid->item(0, 1)->text(), "    Содержание вопроса");
        QCOMPARE(list.questionGrid->item(1, 0)->text(), "1");
        QCOMPARE(list.questionGrid->item(1, 1)->text(), "Шесть вариантов");
        QCOMPARE(list.questionGrid->item(15, 1)->text(), "Заглавная M");
        QCOMPARE(list.questionGrid->item(16, 0)->text(), "16"); // promised, not in the file
        QCOMPARE(list.questionGrid->item(16, 1)->text(), "");
        // Row 16 has empty text, so answering it opens no window.
        answer(list, 16); // an empty row counts as nothing chosen
        QVERIFY(visibleQuestionWindows().isEmpty());
    });
}

void TestQuestionList::listOfSixtyAndOfNone_data()
{
    QTest::addColumn<int>("questions");
    QTest::newRow("none") << 0;
    QTest::newRow("sixty") << 60;
}

void TestQuestionList::listOfSixtyAndOfNone()
{
    QFETCH(int, questions);
    // Count line first, then one four-option record per question, each with key 1.
    QStringList lines{QString::number(questions)};
    for (int k = 1; k <= questions; ++k)
        lines += record(QStringLiteral("Вопрос %1").arg(k), "Basic_Dialog4", "1 0 0", options(QString::number(k), 4));
    m_directory->writeLines("many.txt", lines);

    withList("many.txt", [questions](QuestionListWindow &list) {
        // Only the heading row remains for the "none" case; everything after the early return
        // needs questions.
        QCOMPARE(list.questionGrid->rowCount(), questions + 1); // a row per question and the heading
        QCOMPARE(list.questionGrid->item(0, 1)->text(), "    Содержание вопроса");
        if (questions == 0)
            return;
        QCOMPARE(list.questionGrid->item(60, 0)->text(), "60");
        QCOMPARE(list.questionGrid->item(60, 1)->text(), "Вопрос 60");
        // Row 55 lies far below the visible area, so this also checks that choose scrolls to it.
        answer(list, 55);
        QuestionWindow *window = questionWindow("TBasic_Dialog4");
        QVERIFY(window->isVisible());
        QCOMPARE(window->questionText->toPlainText(), "Вопрос 55");
        QCOMPARE(window->questionNumberLabel->text(), "55");
        // The four-option window's first memo is Memo2, and "55 1" is options("55", 4).first().
        QCOMPARE(optionTexts(window).first(), "Memo2=55 1");
    });
}

void TestQuestionList::dispatchFillsTheWindowOfTheType_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("options");

    // Memo names of a six-option window; the eight-option window adds Memo8 and Memo9.
    const QStringList six{"Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7"};
    // Key line "2 4 0" shows as "2", "4" and an empty label: a zero key is shown as nothing.
    QTest::newRow("Basic_Dialog6") << 1 << "TBasic_Dialog6" << QStringList{"2", "4", ""}
                                   << memoTexts(six, options("шесть", 6));
    QTest::newRow("Basic_Dialog3: Memo2, Memo3, Memo5") << 2 << "TBasic_Dialog3" << QStringList{"1", "", ""}
                                                        << memoTexts({"Memo2", "Memo3", "Memo5"}, options("три", 3));
    QTest::newRow("Basic_Dialog4") << 3 << "TBasic_Dialog4" << QStringList{"4", "", ""}
                                   << memoTexts({"Memo2", "Memo3", "Memo4", "Memo5"}, options("четыре", 4));
    QTest::newRow("Basic_Dialog8") << 4 << "TBasic_Dialog8" << QStringList{"1", "8", ""}
                                   << memoTexts(six + QStringList{"Memo8", "Memo9"}, options("восемь", 8));
    QTest::newRow("Basic_Dialog3_short") << 5 << "TBasic_Dialog3_short" << QStringList{"3", "", ""}
                                         << memoTexts({"Memo2", "Memo3", "Memo5"}, options("коротко", 3));
    // Picture and formula windows have no text memos, so optionTexts returns an empty list for
    // them.
    QTest::newRow("Picture_Dialog3") << 6 << "TPicture_Dialog3" << QStringList{"2", "", ""} << QStringList{};
    QTest::newRow("Basic_Dialog6_multy") << 7 << "TBasic_Dialog6_multy" << QStringList{"1", "3", ""}
                                         << memoTexts(six, options("много", 6));
    QTest::newRow("Formula_Dialog6") << 8 << "TBasic_Dialog6_equation" << QStringList{"3", "", ""} << QStringList{};
    // Row 9's old type name fills the six-option window just as "Basic_Dialog6" does.
    QTest::newRow("Basic_Dialog") << 9 << "TBasic_Dialog6" << QStringList{"5", "", ""}
                                  << memoTexts(six, options("старое", 6));
    QTest::newRow("lower case opens nothing") << 10 << "" << QStringList{} << QStringList{};
    QTest::newRow("Basic_Dialog6_Multy") << 15 << "TBasic_Dialog6_multy" << QStringList{"2", "", ""}
                                         << memoTexts(six, options("Много", 6));
}

void TestQuestionList::dispatchFillsTheWindowOfTheType()
{
    QFETCH(int, row);
    QFETCH(QString, window);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, options);

    // Collects any error the dispatch would show; none is expected for these rows.
    RecordingInteraction user;
    withList("bank.txt", [&](QuestionListWindow &list) {
        answer(list, row);
        if (window.isEmpty()) {
            QVERIFY(visibleQuestionWindows().isEmpty());
            return;
        }
        QCOMPARE(visibleQuestionWindows(), QStringList{window});
        QuestionWindow *shown = questionWindow(window);
        // The question text shown is the one the list holds for that row.
        QCOMPARE(shown->questionText->toPlainText(), list.questionGrid->item(row, 1)->text());
        QCOMPARE(shown->ruleSetTitleLabel->text(), title);
        // The number label is the list row, such as "6" for the picture record.
        QCOMPARE(shown->questionNumberLabel->text(), QString::number(row));
        QCOMPARE(
            (QStringList{shown->firstKeyLabel->text(), shown->secondKeyLabel->text(), shown->thirdKeyLabel->text()}),
            keys);
        QCOMPARE(optionTexts(shown), options);
    });
    QVERIFY(user.errors.isEmpty());
}

void TestQuestionList::picturesAndFormulasAreLoaded()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        // Row 6 is the picture record, row 8 the formula record; all their files are present.
        answer(list, 6);
        auto *pictures = aos::windows::instance<PictureQuestionWindow>();
        for (QLabel *image :
             {pictures->firstOptionPicture, pictures->secondOptionPicture, pictures->thirdOptionPicture})
            QVERIFY2(!image->pixmap().isNull(), qPrintable(image->objectName()));
        answer(list, 8);
        auto *formulas = aos::windows::instance<FormulaQuestionWindow>();
        for (QTextEdit *edit : formulas->formulaEdits())
            QVERIFY2(!edit->document()->isEmpty(), qPrintable(edit->objectName()));
        // Answering row 8 leaves the picture window open, so both are visible, in table order.
        QCOMPARE(visibleQuestionWindows(), (QStringList{"TPicture_Dialog3", "TBasic_Dialog6_equation"}));
    });
}

void TestQuestionList::theHighlightedRowIsTheChosenOne()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        // A fresh list highlights its first question, and that is the one answered.
        QCOMPARE(list.questionGrid->currentRow(), 1);
        QCOMPARE(list.chosenText(), "Шесть вариантов");
        QTest::mouseClick(list.answerButton, Qt::LeftButton);
        QCOMPARE(visibleQuestionWindows(), QStringList{"TBasic_Dialog6"});
        // The number of the answered row, read from the list.
        QCOMPARE(list.chosenNumber(), "1");

        // A double click chooses the row and answers it, as the hint below the list says.
        questionWindow("TBasic_Dialog6")->hide();
        // Centre of question 3's text cell, in viewport coordinates.
        const QPoint cell = list.questionGrid->visualItemRect(list.questionGrid->item(3, 1)).center();
        QWidget *rows = list.questionGrid->viewport();
        // A separate press and release make one single click, which only moves the current row.
        QTest::mousePress(rows, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, cell);
        QVERIFY(visibleQuestionWindows().isEmpty()); // the first click only chooses
        QCOMPARE(list.questionGrid->currentRow(), 3);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, cell);
        QCOMPARE(visibleQuestionWindows(), QStringList{"TBasic_Dialog4"});
        QCOMPARE(list.chosenText(), "Четыре варианта");

        // What is chosen by the program is highlighted too, and nothing chosen, nothing lit.
        list.selectCell(1, 2);
        QCOMPARE(list.questionGrid->currentRow(), 2);
        // Clearing the chosen text leaves no item selected.
        list.clearChosenText();
        QVERIFY(list.questionGrid->selectedItems().isEmpty());
    });
}

void TestQuestionList::arrowKeysChooseToo()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        list.questionGrid->setFocus();
        // From the first question, Down moves to question 2.
        QTest::keyClick(list.questionGrid, Qt::Key_Down);
        QCOMPARE(list.chosenNumber(), "2");
        QTest::keyClick(list.questionGrid, Qt::Key_Up);
        QTest::keyClick(list.questionGrid, Qt::Key_Up); // the heading row is never chosen
        QCOMPARE(list.chosenNumber(), "1");
        QCOMPARE(list.chosenText(), "Шесть вариантов");
    });
}

void TestQuestionList::enterAnswersAndTabReachesTheButtons()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        // Activates the list so the key presses and the Tab focus change reach it.
        list.activateWindow();
        list.questionGrid->setFocus();
        QTest::keyClick(list.questionGrid, Qt::Key_Down);
        // Return answers the current row, question 2, a three-option record.
        QTest::keyClick(list.questionGrid, Qt::Key_Return);
        QCOMPARE(visibleQuestionWindows(), QStringList{"TBasic_Dialog3"});
        questionWindow("TBasic_Dialog3")->hide();

        // Tab moves from the grid to the answer button, and Space presses it, reopening the
        // question 2 window.
        QTest::keyClick(list.questionGrid, Qt::Key_Tab);
        QCOMPARE(list.focusWidget(), list.answerButton);
        QTest::keyClick(list.answerButton, Qt::Key_Space);
        QCOMPARE(visibleQuestionWindows(), QStringList{"TBasic_Dialog3"});
    });
}

void TestQuestionList::theHeadingStaysInView()
{
    withList("bank.txt", [](QuestionListWindow &list) {
        QTableWidget *grid = list.questionGrid;
        // The last row, 16, cannot be seen without scrolling, so the grid must scroll down.
        choose(list, grid->rowCount() - 1);
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        QHeaderView *heading = grid->horizontalHeader();
        QVERIFY(heading->isVisible());
        // The header's bottom edge meets the viewport's top edge, so the header stays above the
        // rows while they scroll.
        QCOMPARE(heading->mapTo(&list, QPoint()).y() + heading->height(), grid->viewport()->mapTo(&list, QPoint()).y());
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), "№");
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), "    Содержание вопроса");
        // Row 0 also holds the heading text, which is why questions start at row 1.
        QCOMPARE(grid->item(0, 1)->text(), "    Содержание вопроса");
    });
}

void TestQuestionList::eachPressReadsTheRecordAfresh()
{
    withList("bank.txt", [this](QuestionListWindow &list) {
        answer(list, 3);
        // Row 3 is the four-option record, shown in the four-option window.
        QuestionWindow *window = questionWindow("TBasic_Dialog4");
        QCOMPARE(optionTexts(window).first(), "Memo2=четыре 1");
        QStringList lines = sampleBank();
        lines[1 + 2 * 11 + 3] = "исправлено";
        m_directory->writeLines("bank.txt", lines);
        // The same row is still chosen; pressing the answer button again rereads the rewritten
        // file.
        QTest::mouseClick(list.answerButton, Qt::LeftButton);
        QCOMPARE(optionTexts(window).first(), "Memo2=исправлено");
        QCOMPARE(window->questionText->toPlainText(), "Четыре варианта"); // the text shown is the list's
    });
}

void TestQuestionList::badKeyLineLeavesThePreviousContent()
{
    RecordingInteraction user;
    withList("bank.txt", [&](QuestionListWindow &list) {
        // Row 1 fills the six-option window with key 2 4; row 11's one-number key line then fails.
        answer(list, 1);
        answer(list, 11);
        // Exactly one error, and the window keeps row 1's text, keys, number and options.
        QCOMPARE(user.errors, QStringList{"Invalid numeric input"});
        QuestionWindow *window = questionWindow("TBasic_Dialog6");
        QVERIFY(window->isVisible());
        QCOMPARE(window->questionText->toPlainText(), "Шесть вариантов");
        QCOMPARE(window->firstKeyLabel->text(), "2");
        QCOMPARE(window->secondKeyLabel->text(), "4");
        QCOMPARE(window->questionNumberLabel->text(), "1");
        QCOMPARE(optionTexts(window).first(), "Memo2=шесть 1");
    });
}

void TestQuestionList::missingFilesStopTheFilling_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("error");

    // Row 12 names a missing picture, row 13 a picture type that is not supported, row 14 a
    // missing formula file.
    QTest::newRow("missing picture") << 12 << "Cannot open file missing.bmp";
    QTest::newRow("unknown picture extension") << 13 << "Unknown picture file extension (.gif)";
    QTest::newRow("missing formula") << 14 << "Cannot open file missing.rtf";
}

void TestQuestionList::missingFilesStopTheFilling()
{
    QFETCH(int, row);
    QFETCH(QString, error);

    RecordingInteraction user;
    withList("bank.txt", [&](QuestionListWindow &list) {
        // Rows 12 and 13 are preceded by row 6, row 14 by row 8.
        answer(list, row == 14 ? 8 : 6); // the window holds an earlier question first
        QVERIFY(user.errors.isEmpty());
        answer(list, row);
        QCOMPARE(user.errors, QStringList{error});
        const QString windowClass = row == 14 ? "TBasic_Dialog6_equation" : "TPicture_Dialog3";
        QuestionWindow *window = questionWindow(windowClass);
        QVERIFY(window->isVisible());
        QCOMPARE(window->questionText->toPlainText(), list.questionGrid->item(row, 1)->text());
        // The key label already shows the failing record's key 1, so the key is set before the
        // options are loaded.
        QCOMPARE(window->firstKeyLabel->text(), "1");
        if (auto *pictures = qobject_cast<PictureQuestionWindow *>(window)) {
            // Option 1 was replaced by its new picture; 2 failed, and 3 was not reached.
            QCOMPARE(pictures->firstOptionPicture->pixmap().size(), aos::loadPicture("pictures/mark8.bmp").size());
            QCOMPARE(pictures->thirdOptionPicture->pixmap().size(), aos::loadPicture("pictures/valve.wmf").size());
        } else {
            auto *formulas = qobject_cast<FormulaQuestionWindow *>(window);
            // Option 1 got row 14's formula; option 2 was emptied before its file failed; option 3
            // still holds row 8's formula.
            QVERIFY(!formulas->formulaEdits().at(0)->document()->isEmpty());
            QVERIFY(formulas->formulaEdits().at(1)->document()->isEmpty());  // emptied, then failed
            QVERIFY(!formulas->formulaEdits().at(2)->document()->isEmpty()); // the earlier formula
        }
    });
}

void TestQuestionList::missingBankShowsNoWindow()
{
    RecordingInteraction user;
    withList("bank.txt", [this](QuestionListWindow &list) {
        // The bank is removed after the list has read it, so only the answer press finds the file
        // gone.
        QFile::remove(m_directory->path() + "/bank.txt");
        answer(list, 1);
        QVERIFY(list.isVisible());
    });
    // Checked after withList returns, once the list is closed.
    QCOMPARE(user.errors, QStringList{"File not found"});
    QVERIFY(visibleQuestionWindows().isEmpty());
}

void TestQuestionList::examModeAsksForAChoice()
{
    RecordingInteraction user;
    // Uses the start-up list directly, without showQuestionList.
    auto *list = aos::windows::instance<QuestionListWindow>();
    list->show();
    // Unnumbered rows leave the number column empty.
    list->fillQuestions(QStringList{"Первый", "Второй"}, QuestionListWindow::RowNumbers::Unnumbered);
    // Three rows: the heading plus two questions.
    QCOMPARE(list->questionGrid->rowCount(), 3);
    QCOMPARE(list->questionGrid->item(1, 0)->text(), "");
    list->setMode(QuestionListWindow::Mode::Exam);
    list->clearChosenText();
    // In exam mode, answering with nothing chosen shows the nothing-chosen message.
    QTest::mouseClick(list->answerButton, Qt::LeftButton);
    QCOMPARE(user.messages, QStringList{QuestionListWindow::nothingChosenText()});
    QCOMPARE(list->modeLabel->text(), QuestionListWindow::examMode());

    user.clear();
    // In this mode, answering a chosen row shows neither a message nor a question window.
    list->setMode(QuestionListWindow::Mode::ExamQuestionOpened);
    choose(*list, 2);
    QCOMPARE(list->chosenText(), "Второй");
    QTest::mouseClick(list->answerButton, Qt::LeftButton);
    QVERIFY(user.messages.isEmpty());
    QVERIFY(visibleQuestionWindows().isEmpty());
    list->clearChosenText();
    QVERIFY(list->chosenText().isEmpty());
}

void TestQuestionList::neverScrollsSideways()
{
    // Questions far longer than the list is wide.
    QStringList lines{"30"};
    // Each question text repeats its phrase 10 times, far longer than the list is wide.
    for (int k = 1; k <= 30; ++k)
        lines += record(QStringLiteral("Вопрос %1: ").arg(k)
                            + QStringLiteral("очень длинный текст вопроса ").repeated(10),
                        "Basic_Dialog4", "1 0 0", options("о", 4));
    m_directory->writeLines("long.txt", lines);
    withList("long.txt", [](QuestionListWindow &list) {
        QTableWidget *grid = list.questionGrid;
        // True when nothing has scrolled sideways: the number cell's left edge is inside the
        // viewport and the text cell's right edge is within its width.
        const auto numbersInView = [grid] {
            return grid->horizontalScrollBar()->value() == 0 && grid->visualItemRect(grid->item(0, 0)).left() >= 0
                   && grid->visualItemRect(grid->item(0, 1)).right() <= grid->viewport()->width();
        };
        QVERIFY(numbersInView());
        // Rows from the top, middle and very end of the list.
        for (const int row : {1, 7, 20, 30}) {
            choose(list, row);
            QVERIFY2(numbersInView(), qPrintable(QString::number(row)));
        }
        // Up from the last row.
        QTest::keyClick(grid, Qt::Key_Up);
        QVERIFY(numbersInView());
        // A long text is also given in full as the cell's tooltip.
        QCOMPARE(grid->item(30, 1)->toolTip(), grid->item(30, 1)->text());
    });
}

AOS_TEST_MAIN(TestQuestionList)
#include "tst_questionlist.moc"
