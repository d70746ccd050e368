/*
 * Drives BankEditorWindow through its widgets, actions and public methods the way a user would,
 * then checks the BankDocument's record lines, the bank file on disk and what the
 * RecordingInteraction was asked or told. Before each test, init() gives it a fresh
 * WorkingDirectory, RecordingInteraction and editor window, and cleanup() destroys them newest
 * first. Most tests write a small bank with the bankfixture helpers in cp1251, open it by a
 * relative name, act on it, and compare fields such as TextLine, TypeLine, KeyLine and
 * FirstSlotLine. The data-driven tests pair a _data() function that adds rows with a test that
 * QFETCHes them. The helpers in the anonymous namespace copy the sample banks in, make the window
 * active so shortcuts reach it, and type key by key.
 */
#include "app/mainmenuwindow.h"
#include "app/windowset.h"
#include "bank/bankcheck.h"
#include "bank/dialogtype.h"
#include "editor/bankeditorwindow.h"
#include "editor/editorpasswordwindow.h"
#include "editor/singlelinetextedit.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"
#include "training/questionwindow.h"
#include "widgets/wholelinestextview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace aos;
using namespace aos::editor;
using aos::test::cp1251Lines;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

// Registers Interaction::Choice with the meta-type system so it can be a QTest column type in
// closingAnEditedBankAsksToSave_data and be read back with QFETCH.
Q_DECLARE_METATYPE(aos::Interaction::Choice)

namespace {

// A relative name, so the bank is written, opened and read back inside the test's
// WorkingDirectory.
const QString kBank = QStringLiteral("bank.txt");

// The sample working directory: banks, pictures and formulas.
void copySamples(const WorkingDirectory &directory)
{
    // AOS_DATA_DIR is the sample-data root supplied by the build. The empty folder name in the
    // loop below stands for that root itself, and its files are copied to the top of the working
    // directory.
    const QDir data(AOS_DATA_DIR);
    for (const QString &folder : {QString(), QStringLiteral("pictures"), QStringLiteral("formulas")}) {
        // The top level is created as "." rather than as an empty path; mkpath returns true if the
        // folder already exists.
        QDir(directory.path()).mkpath(folder.isEmpty() ? QStringLiteral(".") : folder);
        // Only plain files are listed, so nested folders other than the two named ones are not
        // copied; QFile::copy leaves an existing target untouched.
        for (const QString &name : QDir(data.filePath(folder)).entryList(QDir::Files))
            QFile::copy(data.filePath(folder) + '/' + name, directory.path() + '/' + folder + '/' + name);
    }
}

// Shown and active, so that its keyboard shortcuts work.
bool showActive(QWidget *window)
{
    // Showing alone does not give the window keyboard focus. activateWindow is needed for Ctrl+Z,
    // Ctrl+S and the other shortcuts to reach it. The wait returns false on timeout, so callers
    // wrap it in QVERIFY.
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Text typed into `widget` key by key, as the user types it (Cyrillic too).
void typeText(QWidget *widget, const QString &text)
{
    // Each character is sent as the event's text with Key_unknown, so the widget takes it as typed
    // text and no Qt::Key code is needed for it; this lets Cyrillic letters through one event at a
    // time.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// A key pressed where the focus is, as the user presses it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event goes to whatever widget has focus, so shortcuts and field keys travel the same
    // route as a user's key press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Returns true when any child widget carries the dynamic property "finding" set to true, which is
// how the editor marks a field that has a finding.
bool hasMarkedField(const BankEditorWindow &window)
{
    for (QWidget *field : window.findChildren<QWidget *>()) {
        if (field->property("finding").toBool())
            return true;
    }
    return false;
}

} // namespace

// QTest runs each private slot as a test function, with init() before it and cleanup() after it,
// so no test sees another's window or files.
class TestBankEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheQuestionsAndEditsTheChosenOne();
    void keyboardEditsAndUndoes();
    void ticksWriteTheKey_data();
    void ticksWriteTheKey();
    void changingTheTypeDropsKeysItHasNoOptionFor();
    void findingsAppearAsYouTypeWithTheFieldMarked();
    void savingWithFindingsAsksFirst();
    void unencodableCharactersStopTheSave();
    void fileSlotsShowTheirPictureOrFormula_data();
    void fileSlotsShowTheirPictureOrFormula();
    void previewGivesTheTraineesVerdicts();
    void closingAnEditedBankAsksToSave_data();
    void closingAnEditedBankAsksToSave();
    void anUnknownTypeNameIsShownAsItStands();
    void mainMenuOpensTheEditorBehindTheAccessCode();
    void importsAndExportsThroughTheFileMenu();
    void importAddsQuestionsToACategoryBank();
    void searchFindsQuestionsByText();
    void aQuestionOfEachTypeMadeInTheWindowPassesTheCheck_data();
    void aQuestionOfEachTypeMadeInTheWindowPassesTheCheck();

private:
    // Destroyed last in cleanup(), after the window that reads and writes files inside it.
    std::unique_ptr<WorkingDirectory> m_directory;
    // Holds the scripted replies (answers, choices) and records the questions and messages, which
    // the tests inspect after acting on the window.
    std::unique_ptr<RecordingInteraction> m_user;
    std::unique_ptr<BankEditorWindow> m_window;
};

void TestBankEditorWindow::init()
{
    m_directory = std::make_unique<WorkingDirectory>();
    m_user = std::make_unique<RecordingInteraction>();
    m_window = std::make_unique<BankEditorWindow>();
}

void TestBankEditorWindow::cleanup()
{
    // Reverse order of creation: the window goes first, while the interaction and directory it
    // works with still exist.
    m_window.reset();
    m_user.reset();
    m_directory.reset();
}

void TestBankEditorWindow::listsTheQuestionsAndEditsTheChosenOne()
{
    copySamples(*m_directory);
    m_window->openBank(QStringLiteral("ptb.txt"));
    QVERIFY(showActive(m_window.get()));
    // The sample ptb.txt is expected to list 68 questions.
    QCOMPARE(m_window->questionView->model()->rowCount(), 68);
    QVERIFY(m_window->windowTitle().contains(u"ptb.txt"));

    // Question indexes start at 0, so this shows the second record, whose lines the fields are
    // compared with.
    m_window->selectQuestion(1);
    const RecordLines &lines = m_window->document()->lines(1);
    QCOMPARE(m_window->questionEdit->toPlainText(), lines[TextLine]);
    QCOMPARE(m_window->typeBox->currentData().toString(), lines[TypeLine]);
    // The name the file holds, and what it asks in the instructor's words.
    QCOMPARE(m_window->typeBox->currentText(),
             lines[TypeLine] + QStringLiteral(" — три коротких варианта, выбирают один"));
    QCOMPARE(m_window->slotEdits[0]->toPlainText(), lines[FirstSlotLine]);
    QVERIFY(m_window->slotEdits[2]->isVisibleTo(m_window.get()));
    // Slots 0–2 are visible and slot 3 is not, because this record's type has three options.
    QVERIFY(!m_window->slotEdits[3]->isVisibleTo(m_window.get())); // a three-option question

    // The copy is inserted after the current question and selected, so the current index goes 1 →
    // 2 and the count 68 → 69.
    m_window->duplicateAction->trigger();
    QCOMPARE(m_window->currentQuestion(), 2);
    QCOMPARE(m_window->document()->questionCount(), 69);
    // The copy moves back to index 1, and the selection follows it.
    m_window->moveUpAction->trigger();
    QCOMPARE(m_window->currentQuestion(), 1);
    m_window->selectQuestion(5);
    m_window->removeAction->trigger();
    m_window->selectQuestion(0);
    // Undo brings back question 5 and selects it again, even though question 0 was showing when
    // undo was triggered.
    m_window->undoAction->trigger(); // the question deleted comes back, shown
    QCOMPARE(m_window->currentQuestion(), 5);
    m_window->redoAction->trigger();
    m_window->selectQuestion(1);
    // A blank question goes in after the current one (1 → 2), with an empty text field that has
    // focus, and the title gains " *".
    m_window->addAction->trigger();
    QCOMPARE(m_window->currentQuestion(), 2);
    QCOMPARE(m_window->questionEdit->toPlainText(), QString());
    QVERIFY(m_window->questionEdit->hasFocus());
    QVERIFY(m_window->windowTitle().endsWith(u" *"));
    // With every step undone, the document must be unmodified and byte-for-byte equal to the file,
    // so each action's undo restores the exact lines it changed.
    while (m_window->document()->undoStack()->canUndo())
        m_window->undoAction->trigger();
    QVERIFY(!m_window->document()->isModified());
    QCOMPARE(m_window->document()->contents(), m_directory->read(QStringLiteral("ptb.txt")));
}

void TestBankEditorWindow::keyboardEditsAndUndoes()
{
    // Two records from the fixture, with texts such as "Вопрос 1" and option "Ответ 1.2".
    m_directory->write(kBank, cp1251Lines(test::bankLines(test::numberedRecords({1, 2}))));
    m_window->openBank(kBank);
    QVERIFY(showActive(m_window.get()));

    m_window->slotEdits[1]->setFocus();
    m_window->slotEdits[1]->selectAll();
    // Each keystroke reaches the document at once. A single Ctrl+Z below restores the whole
    // previous option text, so the three keys form one undo step.
    QTest::keyClicks(m_window->slotEdits[1], "New");
    QCOMPARE(m_window->document()->lines(0)[FirstSlotLine + 1], QStringLiteral("New"));
    // Ctrl+Z in a field undoes the bank's last step, not the field's own typing.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->slotEdits[1]->toPlainText(), QStringLiteral("Ответ 1.2"));
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_window->slotEdits[1]->toPlainText(), QStringLiteral("New"));

    // Enter stays out of the question text: it is one line of the file.
    m_window->questionEdit->setFocus();
    press(Qt::Key_End);
    QTest::keyClicks(m_window->questionEdit, "?");
    // Return adds nothing to the text, and it adds no undo step either: the two undos below reach
    // the "?" right after the tick.
    press(Qt::Key_Return);
    QCOMPARE(m_window->document()->lines(0)[TextLine], QStringLiteral("Вопрос 1?"));
    // Alt+3 ticks option 3 as a right answer as well.
    press(Qt::Key_3, Qt::AltModifier);
    // QTRY_COMPARE polls until the key changes. The key "2 0 0" gains option 3 in ascending place,
    // giving "2 3 0".
    QTRY_COMPARE(m_window->document()->lines(0)[KeyLine], QStringLiteral("2 3 0"));

    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->document()->lines(0)[KeyLine], QStringLiteral("2 0 0"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->questionEdit->toPlainText(), QStringLiteral("Вопрос 1"));
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_window->questionEdit->toPlainText(), QStringLiteral("Вопрос 1?"));

    // Moving a question from the list by keyboard.
    m_window->questionView->setFocus();
    // Ctrl+Down with the list focused moves question 0 down to index 1, and the selection follows
    // it.
    press(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(m_window->currentQuestion(), 1);
    QCOMPARE(m_window->document()->lines(1)[TextLine], QStringLiteral("Вопрос 1?"));
    // The move is undone, so the record with "Вопрос 1?" is first again when Ctrl+S writes the
    // file.
    press(Qt::Key_Z, Qt::ControlModifier);

    // Ctrl+S writes the bank and clears the modified flag.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_directory->read(kBank).contains(cp1251Lines({QStringLiteral("Вопрос 1?")})));
    QVERIFY(!m_window->document()->isModified());
}

void TestBankEditorWindow::ticksWriteTheKey_data()
{
    // The key is three option numbers, ascending and padded with 0. Each row gives the key before,
    // the boxes clicked in order and the key expected after.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("keyBefore");
    QTest::addColumn<QList<int>>("clicked"); // option boxes clicked, in turn
    QTest::addColumn<QString>("keyAfter");
    QTest::newRow("another right answer, ascending") << "Basic_Dialog6"
                                                     << "4 0 0" << QList<int>{2} << "2 4 0";
    QTest::newRow("the only one unticked") << "Basic_Dialog6"
                                           << "4 0 0" << QList<int>{4} << "0 0 0";
    // Unticking 2 in "2 5 7" drops it, shifts 5 and 7 left, and pads with 0, giving "5 7 0".
    QTest::newRow("the first unticked, the others move up") << "Basic_Dialog8"
                                                            << "2 5 7" << QList<int>{2} << "5 7 0";
    // The key already holds three numbers, so ticking 8 leaves it as it was.
    QTest::newRow("a fourth is refused") << "Basic_Dialog8"
                                         << "2 5 7" << QList<int>{8} << "2 5 7";
    QTest::newRow("several right, all ticked") << "Basic_Dialog6_multy"
                                               << "1 0 0" << QList<int>{6, 3} << "1 3 6";
    // A key out of order in the file, "3 1 0", is sorted when 4 is added, giving "1 3 4".
    QTest::newRow("a key out of order is rewritten") << "Basic_Dialog4"
                                                     << "3 1 0" << QList<int>{4} << "1 3 4";
}

void TestBankEditorWindow::ticksWriteTheKey()
{
    QFETCH(QString, type);
    QFETCH(QString, keyBefore);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, keyAfter);
    m_directory->write(kBank, cp1251Lines(test::bankLines({test::numberedRecord(1, type, 8, keyBefore)})));
    m_window->openBank(kBank);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (const int option : clicked) {
        // Option numbers start at 1 and rightBoxes at 0.
        QCheckBox *box = m_window->rightBoxes[size_t(option - 1)];
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on the box itself
    }
    QCOMPARE(m_window->document()->lines(0)[KeyLine], keyAfter);
    QCOMPARE(m_window->keyLabel->text(), QStringLiteral("Ключ ответа в файле: ") + keyAfter);
    // Each box must be ticked exactly when its number appears in the key; the padding 0 names no
    // option, because options start at 1.
    for (int option = 1; option <= kSlots; ++option) {
        const bool named = keyAfter.split(u' ').contains(QString::number(option));
        QCOMPARE(m_window->rightBoxes[size_t(option - 1)]->isChecked(), named);
    }
}

void TestBankEditorWindow::changingTheTypeDropsKeysItHasNoOptionFor()
{
    m_directory->write(kBank, cp1251Lines(test::bankLines({test::numberedRecord(1, "Basic_Dialog6", 6, "2 5 0")})));
    m_window->openBank(kBank);
    m_window->show();
    // The key "2 5 0" refers to option 5, which a four-option type does not have.
    const int fourOptions = m_window->typeBox->findData(QStringLiteral("Basic_Dialog4"));
    m_window->typeBox->setCurrentIndex(fourOptions);
    // setCurrentIndex emits currentIndexChanged but not activated, and activated is the signal a
    // user's choice sends. It is emitted by hand so the editor applies the type.
    Q_EMIT m_window->typeBox->activated(fourOptions);
    QCOMPARE(m_window->document()->lines(0)[TypeLine], QStringLiteral("Basic_Dialog4"));
    // Option 5 is out of range for four options and is dropped, leaving "2 0 0". Slot index 4, the
    // fifth field, is hidden.
    QCOMPARE(m_window->document()->lines(0)[KeyLine], QStringLiteral("2 0 0"));
    QVERIFY(!m_window->slotEdits[4]->isVisibleTo(m_window.get()));
    m_window->undoAction->trigger(); // type and key in one step
    QCOMPARE(m_window->document()->lines(0)[KeyLine], QStringLiteral("2 5 0"));
    QCOMPARE(m_window->typeBox->currentData().toString(), QStringLiteral("Basic_Dialog6"));
}

void TestBankEditorWindow::findingsAppearAsYouTypeWithTheFieldMarked()
{
    // Record 2 (index 1) starts with no findings and no marked field.
    m_directory->write(kBank, cp1251Lines(test::bankLines(test::numberedRecords({1, 2}))));
    m_window->openBank(kBank);
    m_window->show();
    m_window->selectQuestion(1);
    QCOMPARE(m_window->findingsList->count(), 0);
    QVERIFY(!hasMarkedField(*m_window));

    // Option 2 is the right answer: emptied, it is reported at once, its field marked (and
    // option 3 now follows an empty one).
    m_window->slotEdits[1]->setFocus();
    m_window->slotEdits[1]->selectAll();
    // Deleting the text of option 2, which the key names as right, gives two findings at once: the
    // empty right answer and option 3 following an empty one.
    QTest::keyClick(m_window->slotEdits[1], Qt::Key_Delete);
    QCOMPARE(m_window->findingsList->count(), 2);
    QVERIFY2(m_window->findingsList->item(0)->text().contains(u"вопрос 2: вариант 2 отмечен верным, но пуст"),
             qPrintable(m_window->findingsList->item(0)->text()));
    QVERIFY(m_window->slotEdits[1]->property("finding").toBool());
    QVERIFY(m_window->findingsSummary->text().contains(u"Замечаний к вопросу: 2"));
    // The question's row in the document model also gets a background, so the list shows which
    // questions have findings.
    QCOMPARE(m_window->document()->index(1, 0).data(Qt::BackgroundRole).isValid(), true);

    // Another question shows its own findings, and counts this one among the others.
    m_window->selectQuestion(0);
    QCOMPARE(m_window->findingsList->count(), 0);
    QVERIFY(m_window->findingsSummary->text().contains(u"Других вопросов с замечаниями: 1"));
    m_window->selectQuestion(1);
    // One typed letter fills option 2 again, and both findings and the field mark go away.
    QTest::keyClicks(m_window->slotEdits[1], "B");
    QCOMPARE(m_window->findingsList->count(), 0);
    QVERIFY(!hasMarkedField(*m_window));
}

void TestBankEditorWindow::savingWithFindingsAsksFirst()
{
    const QByteArray original = cp1251Lines(test::bankLines(test::numberedRecords({1, 2})));
    m_directory->write(kBank, original);
    m_window->openBank(kBank);
    // Option 9 is out of range for the record's four options, so the bank has a finding without
    // anything being shown.
    m_window->document()->setLine(0, KeyLine, QStringLiteral("9 0 0"));

    // The user declines the prompt, so the save fails and the file keeps its original bytes.
    m_user->answers = {false};
    QVERIFY(!m_window->saveBank());
    QCOMPARE(m_directory->read(kBank), original);
    QCOMPARE(m_user->questions.size(), 1);
    QVERIFY2(m_user->questions[0].contains(u"строка 4: вопрос 1: вариант 9 отмечен верным, а вариантов 1–4"),
             qPrintable(m_user->questions[0]));

    // When the user confirms, the file is written with CRLF line ends and the old contents go to
    // the backup file.
    m_user->answers = {true};
    QVERIFY(m_window->saveBank());
    QVERIFY(m_directory->read(kBank).contains("\r\n9 0 0\r\n"));
    QCOMPARE(m_directory->read(BankDocument::backupName(kBank)), original);
    // A bank without findings is saved without asking.
    m_window->document()->setLine(0, KeyLine, QStringLiteral("1 0 0"));
    QVERIFY(m_window->saveBank());
    // The third save found nothing to report, so it asked nothing and the count of questions stays
    // at 2.
    QCOMPARE(m_user->questions.size(), 2); // the two saves above
}

void TestBankEditorWindow::unencodableCharactersStopTheSave()
{
    const QByteArray original = cp1251Lines(test::bankLines(test::numberedRecords({1})));
    m_directory->write(kBank, original);
    m_window->openBank(kBank);
    m_window->show();
    // Of the three non-ASCII symbols, only ° has a cp1251 code, so only ≥ and Δ are reported. The
    // field is marked as soon as the text is set.
    m_window->questionEdit->setPlainText(QStringLiteral("t ≥ 40 °C, ΔP"));
    QVERIFY(m_window->questionEdit->property("finding").toBool());
    // The save is refused with a message, not a question, and the file stays as it was.
    QVERIFY(!m_window->saveBank());
    QCOMPARE(m_user->messages.size(), 1);
    QVERIFY2(m_user->messages[0].contains(u"вопрос 1, текст: «≥», «Δ»"), qPrintable(m_user->messages[0]));
    QCOMPARE(m_directory->read(kBank), original);
}

void TestBankEditorWindow::fileSlotsShowTheirPictureOrFormula_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("options");
    // In bou.txt, row 20 has three picture options; in aoy.txt, row 10 has six formula options.
    QTest::newRow("pictures") << "bou.txt" << 20 << 3;
    QTest::newRow("formulas") << "aoy.txt" << 10 << 6;
}

void TestBankEditorWindow::fileSlotsShowTheirPictureOrFormula()
{
    QFETCH(QString, bank);
    QFETCH(int, row);
    QFETCH(int, options);
    copySamples(*m_directory);
    m_window->openBank(bank);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->selectQuestion(row);
    QVERIFY(m_window->pickButtons[0]->isVisibleTo(m_window.get()));
    for (int slot = 0; slot < options; ++slot) {
        // An empty slot has no file to show, so there is no thumbnail to check.
        if (m_window->document()->lines(row)[size_t(FirstSlotLine + slot)].isEmpty())
            continue;
        // Shown at a size one can read, not squeezed into a line of dots.
        const QPixmap shown = m_window->thumbnails[size_t(slot)]->pixmap();
        QVERIFY2(
            shown.height() >= 16,
            qPrintable(QStringLiteral("option %1: %2 × %3 px").arg(slot + 1).arg(shown.width()).arg(shown.height())));
    }
    test::saveScreenshot(m_window.get(), QStringLiteral("BankEditorWindow-") + QFileInfo(bank).baseName());

    // A name typed that leads nowhere says so in place of the picture, and is a finding.
    m_window->slotEdits[0]->setFocus();
    m_window->slotEdits[0]->selectAll();
    // The name is typed key by key, and the thumbnail reloads as it changes; no such file exists
    // in the working directory.
    QTest::keyClicks(m_window->slotEdits[0], "missing.bmp");
    QVERIFY(m_window->thumbnails[0]->pixmap().isNull());
    QCOMPARE(m_window->thumbnails[0]->text(), QStringLiteral("не загружается"));
    QCOMPARE(m_window->thumbnails[0]->toolTip(), QStringLiteral("файл не найден")); // why, not "Cannot open file"
    QVERIFY(m_window->slotEdits[0]->property("finding").toBool());
}

void TestBankEditorWindow::previewGivesTheTraineesVerdicts()
{
    copySamples(*m_directory);
    // Holds the training windows the preview needs; it lives until the end of the test.
    windows::WindowSet windowSet;
    m_window->openBank(QStringLiteral("ptb.txt"));
    m_window->show();
    m_window->selectQuestion(0);
    const RecordLines lines = m_window->document()->lines(0);
    // The first number of the key is one of the right options.
    const int right = lines[KeyLine].split(u' ').first().toInt();

    auto *preview = qobject_cast<QuestionWindow *>(m_window->previewCurrentQuestion());
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->questionText->toPlainText(), lines[TextLine]);
    test::saveScreenshot(preview, QStringLiteral("BankEditorPreview"));
    // Any option other than the right one will do. For right = 1 it is 2; otherwise it is 1.
    const int wrong = right == 1 ? 2 : 1;
    QTest::mouseClick(preview->optionBoxes()[wrong - 1], Qt::LeftButton);
    QTest::mouseClick(preview->answerButton, Qt::LeftButton);
    QCOMPARE(preview->statusColour(), QuestionWindow::wrongColour());
    // The wrong option is unticked before the right one is ticked, so only the right answer is
    // given.
    QTest::mouseClick(preview->optionBoxes()[wrong - 1], Qt::LeftButton);
    QTest::mouseClick(preview->optionBoxes()[right - 1], Qt::LeftButton);
    QTest::mouseClick(preview->answerButton, Qt::LeftButton);
    QCOMPARE(preview->statusColour(), QuestionWindow::rightColour());

    // An edit shows in the next preview.
    m_window->document()->setLine(0, TextLine, QStringLiteral("Изменённый вопрос"));
    // The same preview window shows the edited text, so the action reuses the open preview instead
    // of opening a second one.
    m_window->previewAction->trigger();
    QCOMPARE(preview->questionText->toPlainText(), QStringLiteral("Изменённый вопрос"));
    preview->close();
}

void TestBankEditorWindow::closingAnEditedBankAsksToSave_data()
{
    QTest::addColumn<Interaction::Choice>("choice");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("questions"); // in the editor afterwards
    // Yes saves the removal (one question left) and creates a backup. No closes without writing,
    // and the document is back to the file's two questions. Cancel keeps the window open and the
    // edit unsaved.
    QTest::newRow("Да: saved") << Interaction::Choice::Yes << true << true << 1;
    QTest::newRow("Нет: dropped") << Interaction::Choice::No << true << false << 2;
    QTest::newRow("Отмена (Esc): stays open, edits kept") << Interaction::Choice::Cancel << false << false << 1;
}

void TestBankEditorWindow::closingAnEditedBankAsksToSave()
{
    QFETCH(Interaction::Choice, choice);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QFETCH(int, questions);
    const QByteArray original = cp1251Lines(test::bankLines(test::numberedRecords({1, 2})));
    m_directory->write(kBank, original);
    m_window->openBank(kBank);
    m_window->show();
    // Removes the selected question so the document is modified before closing.
    m_window->removeAction->trigger();
    m_user->choices = {choice};
    QCOMPARE(m_window->close(), closed);
    QCOMPARE(m_user->questions.size(), 1);
    QVERIFY(m_user->questions[0].contains(kBank));
    QCOMPARE(m_window->isVisible(), !closed);
    // After closing, the document is unmodified whether it was saved or dropped; after Cancel it
    // is still modified.
    QCOMPARE(m_window->document()->isModified(), !closed);
    QCOMPARE(m_window->document()->questionCount(), questions);
    QCOMPARE(m_directory->read(kBank) == original, !saved);
    QCOMPARE(m_directory->exists(BankDocument::backupName(kBank)), saved);
}

void TestBankEditorWindow::anUnknownTypeNameIsShownAsItStands()
{
    // The type name in lowercase matches no known type. It is kept as the combo box's data instead
    // of being mapped to a known type.
    m_directory->write(kBank, cp1251Lines(test::bankLines({test::numberedRecord(1, "basic_dialog4")})));
    m_window->openBank(kBank);
    m_window->show();
    QCOMPARE(m_window->typeBox->currentData().toString(), QStringLiteral("basic_dialog4"));
    QVERIFY(m_window->typeBox->currentText().contains(u"неизвестный тип"));
    QVERIFY(m_window->typeBox->property("finding").toBool());
    QVERIFY(m_window->findingsList->item(0)->text().contains(u"нужно «Basic_Dialog4»"));
    // Choosing the right name puts it in the file; the wrong one leaves the list.
    const int right = m_window->typeBox->findData(QStringLiteral("Basic_Dialog4"));
    m_window->typeBox->setCurrentIndex(right);
    Q_EMIT m_window->typeBox->activated(right);
    QCOMPARE(m_window->document()->lines(0)[TypeLine], QStringLiteral("Basic_Dialog4"));
    // Once a known type is chosen, the entry for the unknown name is removed from the box.
    QCOMPARE(m_window->typeBox->findData(QStringLiteral("basic_dialog4")), -1);
    QVERIFY(!hasMarkedField(*m_window));
}

void TestBankEditorWindow::mainMenuOpensTheEditorBehindTheAccessCode()
{
    copySamples(*m_directory);
    windows::WindowSet windowSet;
    auto *menu = windows::instance<MainMenuWindow>();
    QVERIFY(menu);
    // "1" is refused and "7" is accepted; the second round runs with the same menu.
    for (const QString typed : {"1", "7"}) {
        // The handler runs when the password window appears: it types the code, presses enter, and
        // closes the window if the code was refused and left it open.
        test::whenShown("EditorPasswordWindow", [&](QWidget *window) {
            auto *password = static_cast<EditorPasswordWindow *>(window);
            password->passwordEdit->setText(typed);
            QTest::mouseClick(password->enterButton, Qt::LeftButton);
            if (password->isVisible())
                password->close();
        });
        menu->editorAction->trigger();
        QCOMPARE(test::shownWindow("BankEditorWindow") != nullptr, typed == "7");
    }
    // The refused code gave exactly one message; the accepted one gave none.
    QCOMPARE(m_user->messages, QStringList{"Неверно! Пробуйте еще!!!"});
    auto *editor = static_cast<BankEditorWindow *>(test::shownWindow("BankEditorWindow"));
    // The editor stays a single child of the menu, so a second trigger does not create another.
    menu->editorAction->trigger(); // the one open is brought forward, no second one
    QCOMPARE(menu->findChildren<BankEditorWindow *>().size(), qsizetype(1));
    editor->close();
}

void TestBankEditorWindow::importsAndExportsThroughTheFileMenu()
{
    // Two GIFT questions: a multiple-choice one with "=" marking the right answer, and a
    // true-false one marked {T}.
    m_directory->write(QStringLiteral("in.gift"),
                       QStringLiteral("Чем регенерируют Na-катионит? {=солью ~кислотой ~щёлочью}\n\n"
                                      "Na-катионит задерживает кальций. {T}\n")
                           .toUtf8());
    m_window->importQuestions(QStringLiteral("in.gift"), QStringLiteral("imported.txt"));
    QCOMPARE(m_window->document()->fileName(), u"imported.txt");
    // Only the multiple-choice question is imported; the one message explains why question 2 was
    // skipped.
    QCOMPARE(m_window->document()->questionCount(), 1);
    QCOMPARE(m_user->messages.size(), 1); // the true-false question left out, and why
    QVERIFY2(m_user->messages[0].contains(u"Пропущен вопрос 2"), qPrintable(m_user->messages[0]));

    // An edited bank is saved before it is exported, so that the export holds the edit.
    m_window->selectQuestion(0);
    m_window->document()->setLine(0, TextLine, QStringLiteral("Чем регенерируют фильтр?"));
    // The edit is written to imported.txt before export, so the document is unmodified afterwards
    // and out.xml holds the new text.
    m_window->exportQuestions(QStringLiteral("out.xml"));
    QVERIFY(!m_window->document()->isModified());
    QVERIFY(m_directory->read(QStringLiteral("out.xml")).contains("Чем регенерируют фильтр?"));
    // The export left nothing out, so it added no message.
    QCOMPARE(m_user->messages.size(), 1); // an export that leaves nothing out says nothing
}

void TestBankEditorWindow::importAddsQuestionsToACategoryBank()
{
    // The bank's own records keep their bytes, odd blanks included; only the count changes.
    const QString bank = QStringLiteral("bou.txt");
    QStringList first = test::numberedRecord(1, QStringLiteral("Basic_Dialog3"), 3, QStringLiteral("1 0 0"));
    // Two trailing blanks on the first record's first line must survive the import.
    first[0] += QStringLiteral("  ");
    const QByteArray original = cp1251Lines(test::bankLines({first, test::numberedRecord(2)}));
    m_directory->write(bank, original);
    m_directory->write(QStringLiteral("in.gift"),
                       QStringLiteral("Чем регенерируют Na-катионит? {=солью ~кислотой ~щёлочью}\n\n"
                                      "Na-катионит задерживает кальций. {T}\n")
                           .toUtf8());
    m_window->show();

    m_window->appendImportedQuestions(QStringLiteral("in.gift"), bank);
    const QByteArray written = m_directory->read(bank);
    // The count line goes from "2" to "3". Both counts are one digit plus CRLF, 3 bytes, so
    // everything after byte 3 of the old file must be unchanged.
    QVERIFY(written.startsWith("3\r\n"));
    QCOMPARE(written.mid(3, original.size() - 3), original.mid(3));
    QCOMPARE(m_directory->read(BankDocument::backupName(bank)), original);
    const QString added = cp1251::decode(written.mid(original.size()));
    // Twelve pieces when split on CRLF: eleven lines, each ended, plus the empty piece after the
    // last CRLF.
    QCOMPARE(added.split(QStringLiteral("\r\n")).size(), 12); // one record, every line ended
    QVERIFY(added.startsWith(QStringLiteral("Чем регенерируют Na-катионит?\r\n")));
    QVERIFY(bankcheck::checkFile(bank, bankcheck::FileKind::ExamBank).isEmpty());

    QCOMPARE(m_window->document()->fileName(), bank);
    // Index 2 is the third question, the first one added.
    QCOMPARE(m_window->currentQuestion(), 2); // the first question added, to look at
    QVERIFY(!m_window->document()->isModified());
    QCOMPARE(m_user->messages.size(), 1);
    QVERIFY2(m_user->messages[0].contains(u"Пропущен вопрос 2")
                 && m_user->messages[0].contains(u"В банк bou.txt добавлено и сохранено вопросов: 1 (с № 3)"),
             qPrintable(m_user->messages[0]));
}

void TestBankEditorWindow::searchFindsQuestionsByText()
{
    // Eleven records, so "Вопрос 1" matches questions 1, 10 and 11, at indexes 0, 9 and 10.
    m_directory->write(kBank, cp1251Lines(test::bankLines(test::numberedRecords({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))));
    m_window->openBank(kBank);
    QVERIFY(showActive(m_window.get()));
    m_window->selectQuestion(4);

    m_window->findAction->trigger();
    QVERIFY(m_window->searchEdit->hasFocus());
    // Found from the question shown on, round the end; in any case.
    typeText(m_window->searchEdit, QStringLiteral("ВОПРОС 1"));
    // Searching starts at the question shown (index 4), so the first match is 9, the second of the
    // three.
    QCOMPARE(m_window->currentQuestion(), 9);
    QCOMPARE(m_window->searchStatus->text(), QStringLiteral("2 из 3"));
    QTest::keyClick(m_window->searchEdit, Qt::Key_Return);
    QCOMPARE(m_window->currentQuestion(), 10);
    QTest::keyClick(m_window->searchEdit, Qt::Key_Return);
    // After 10, the next match wraps round to 0.
    QCOMPARE(m_window->currentQuestion(), 0);
    QCOMPARE(m_window->searchStatus->text(), QStringLiteral("1 из 3"));
    // Shift+F3 goes back from 0, round the start, to 10.
    QTest::keyClick(m_window->searchEdit, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(m_window->currentQuestion(), 10);
    QVERIFY(m_window->searchEdit->hasFocus()); // typing goes on in the field

    // Options are searched too.
    m_window->searchEdit->clear();
    // "ответ 7.3" is only in an option of question 7, at index 6.
    typeText(m_window->searchEdit, QStringLiteral("ответ 7.3"));
    QCOMPARE(m_window->currentQuestion(), 6);
    QCOMPARE(m_window->questionEdit->toPlainText(), QStringLiteral("Вопрос 7"));

    // Nothing found: said so, the question shown stays.
    QTest::keyClicks(m_window->searchEdit, "x");
    QCOMPARE(m_window->searchStatus->text(), QStringLiteral("не найдено"));
    QCOMPARE(m_window->currentQuestion(), 6);
    // Escape returns focus to the question list and does not close the window.
    QTest::keyClick(m_window->searchEdit, Qt::Key_Escape);
    QVERIFY(m_window->questionView->hasFocus());
    QVERIFY(m_window->isVisible());
}

void TestBankEditorWindow::aQuestionOfEachTypeMadeInTheWindowPassesTheCheck_data()
{
    QTest::addColumn<QString>("type");
    // One row per type that dialogTypes() lists, named after the type.
    for (const DialogType &type : dialogTypes())
        QTest::newRow(type.name.data()) << QString(type.name);
}

void TestBankEditorWindow::aQuestionOfEachTypeMadeInTheWindowPassesTheCheck()
{
    QFETCH(QString, type);
    copySamples(*m_directory);
    windows::WindowSet windowSet; // the training windows the preview shows
    // A bank whose only line is the count 0, with no questions in it.
    m_directory->write(kBank, cp1251Lines({QStringLiteral("0")}));
    m_window->openBank(kBank);
    QVERIFY(showActive(m_window.get()));

    m_window->addAction->trigger();
    m_window->questionEdit->insertPlainText(QStringLiteral("Что делают при проскоке жёсткости?"));
    const int index = m_window->typeBox->findData(type);
    m_window->typeBox->setCurrentIndex(index);
    // As above, activated is emitted by hand so the editor applies the chosen type.
    Q_EMIT m_window->typeBox->activated(index);
    const DialogType &dialogType = *findDialogType(type);
    const QStringList pictures{QStringLiteral("pictures/decarb_counterflow.bmp"),
                               QStringLiteral("pictures/decarb_both_down.emf"),
                               QStringLiteral("pictures/decarb_water_up.bmp")};
    // Each slot gets content of the type's kind: a picture path, the one formula file, or plain
    // text. The picture branch takes pictures[option], so it relies on picture types having at
    // most three options.
    for (int option = 0; option < dialogType.optionCount; ++option) {
        const QString content = dialogType.slots == SlotContent::PictureFile ? pictures[option]
                                : dialogType.slots == SlotContent::RichTextFile
                                    ? QStringLiteral("formulas/anion_regen.rtf")
                                    : QStringLiteral("Вариант %1").arg(option + 1);
        m_window->slotEdits[size_t(option)]->setPlainText(content);
    }
    // A new question can start with some options already ticked. Clicking a box that is already
    // ticked would untick it, so only unticked boxes are clicked, and the key ends as "1 2 0".
    for (const int option : {1, 2}) { // ticked by clicking, those not ticked already
        QCheckBox *box = m_window->rightBoxes[size_t(option - 1)];
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    QCOMPARE(m_window->document()->lines(0)[KeyLine], QStringLiteral("1 2 0"));

    QWidget *preview = m_window->previewCurrentQuestion();
    QVERIFY(preview && preview->isVisible());
    preview->close();
    QVERIFY(m_window->saveBank());
    // The check on the file, run as a training bank, must agree with the editor that there is
    // nothing to report.
    QVERIFY(m_user->questions.isEmpty()); // saved without findings to confirm
    const QList<bankcheck::Finding> findings = bankcheck::checkFile(kBank, bankcheck::FileKind::TrainingBank);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.value(0).message));
}

AOS_TEST_MAIN(TestBankEditorWindow)
#include "tst_bankeditorwindow.moc"
