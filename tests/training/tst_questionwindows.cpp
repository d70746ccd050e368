/*
 * Tests each question window on its own, created directly rather than through the question list.
 * load fills a window as the list does, play ticks boxes and presses the answer button from a
 * short script, and the checks read back the ticked boxes, status text and status colour. Verdicts
 * pair right text with green, wrong text with red and neutral text with grey. Some tests wait 250
 * ms or use QTRY_COMPARE because the status returns to neutral a moment after the last box is
 * unticked. Several windows are filled from fixture files copied into a temporary working
 * directory.
 */
#include "bank/answerkey.h"
#include "help/answeringhelpwindow.h"
#include "support/optionfit.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "training/eightoptionquestionwindow.h"
#include "training/formulaquestionwindow.h"
#include "training/fouroptionquestionwindow.h"
#include "training/multipleanswerquestionwindow.h"
#include "training/picturequestionwindow.h"
#include "training/shortthreeoptionquestionwindow.h"
#include "training/sixoptionquestionwindow.h"
#include "training/threeoptionquestionwindow.h"
#include "widgets/formkit.h"
#include "widgets/optiontext.h"
#include "widgets/wholelinestextview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace aos;

using aos::QuestionWindow;

// Registers AnswerKey so it can be a QTest data column.
Q_DECLARE_METATYPE(aos::AnswerKey)

namespace {

// Creates a window by designed name; any name not matched, including "TBasic_Dialog6_equation",
// gives the formula window.
std::unique_ptr<QuestionWindow> createWindow(const QString &designedName)
{
    if (designedName == "TBasic_Dialog3")
        return std::make_unique<ThreeOptionQuestionWindow>();
    if (designedName == "TBasic_Dialog3_short")
        return std::make_unique<ShortThreeOptionQuestionWindow>();
    if (designedName == "TBasic_Dialog4")
        return std::make_unique<FourOptionQuestionWindow>();
    if (designedName == "TBasic_Dialog6")
        return std::make_unique<SixOptionQuestionWindow>();
    if (designedName == "TBasic_Dialog8")
        return std::make_unique<EightOptionQuestionWindow>();
    if (designedName == "TPicture_Dialog3")
        return std::make_unique<PictureQuestionWindow>();
    if (designedName == "TBasic_Dialog6_multy")
        return std::make_unique<MultipleAnswerQuestionWindow>();
    return std::make_unique<FormulaQuestionWindow>();
}

// Fills a window as the question list does, with text options "option N" where there are
// text options.
void load(QuestionWindow &window, aos::AnswerKey key, int textOptions = 8)
{
    window.show();
    window.setAnswerKey(key);
    window.setQuestion(QStringLiteral("Вопрос"));
    window.setTitle(QStringLiteral("Правил техники безопасности"));
    window.setNumber(QStringLiteral("3"));
    // Picture and formula windows take file paths as options, so they get no text options here.
    if (qobject_cast<PictureQuestionWindow *>(&window) || qobject_cast<FormulaQuestionWindow *>(&window))
        return;
    // Options past textOptions are filled with an empty string. For example, textOptions 5 leaves
    // option 6 of a six-option window empty, and multipleAnswerVerdicts shows that such a box
    // cannot be ticked.
    for (int option = 1; option <= window.optionCount(); ++option)
        window.fillOption(option, option <= textOptions ? QStringLiteral("option %1").arg(option) : QString());
}

QCheckBox *box(QuestionWindow &window, int option)
{
    // Finds the box by object name "CheckBoxN"; null if the window has no such box.
    return window.findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(option));
}

void click(QuestionWindow &window, int option)
{
    QCheckBox *target = box(window, option);
    // QVERIFY2 returns from click only, so the caller goes on after a missing box.
    QVERIFY2(target, qPrintable(QString::number(option)));
    // Clicks 6 px from the left, at mid-height, so the press lands on the check indicator.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
}

// Clicks the boxes named by the digits of `clicks`; "|" presses "OТВЕТ".
void play(QuestionWindow &window, const QString &clicks)
{
    // Each character is one step, so only options 1 to 9 can be named; "24|" ticks 2, ticks 4,
    // then answers.
    for (QChar step : clicks) {
        if (step == '|')
            QTest::mouseClick(window.answerButton, Qt::LeftButton);
        else
            click(window, step.digitValue());
    }
}

// Any state other than Unchecked counts, so a greyed box is reported as ticked.
QString tickedOptions(QuestionWindow &window)
{
    QString ticked;
    for (int option = 1; option <= window.optionCount(); ++option) {
        if (box(window, option)->checkState() != Qt::Unchecked)
            ticked += QString::number(option);
    }
    return ticked;
}

void verifyStatus(QuestionWindow &window, const QColor &colour, const QString &text)
{
    QCOMPARE(window.statusColour(), colour);
    QCOMPARE(window.statusLabel->text(), text);
}

// The colours come from QuestionWindow itself, so the checks follow its values.
const QColor grey = QuestionWindow::neutralColour();
const QColor green = QuestionWindow::rightColour();
const QColor red = QuestionWindow::wrongColour();

} // namespace

class TestQuestionWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleAnswerVerdicts_data();
    void singleAnswerVerdicts();
    void keyOfTheNextQuestionReplacesTheWholeKey();
    void untickingReturnsToNeutralAndTickingKeepsTheVerdict();
    void greyedFirstBoxCountsAsTicked();
    void finishEmptiesWhatEachWindowEmpties_data();
    void finishEmptiesWhatEachWindowEmpties();
    void closingByTheFrameClearsNothing();
    void newQuestionKeepsTicksAndColour();
    void enterAnswersAndEscFinishes();
    void helpOpensAModalHelpWindow();
    void multipleAnswerVerdicts_data();
    void multipleAnswerVerdicts();
    void multipleAnswerVerdictStaysAndFinishKeepsItsText();
    void windowsSideBySideJudgeTheirOwnTicks();
    void everyOptionShowsItsWholeText_data();
    void everyOptionShowsItsWholeText();
    void optionsStayBesideTheirBoxesInAWiderWindow();
};

void TestQuestionWindows::singleAnswerVerdicts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<aos::AnswerKey>("key");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("status");

    const QString right = QuestionWindow::rightText();
    const QString wrong = QuestionWindow::wrongText();
    const QString neutral = QuestionWindow::neutralText();
    // In a single-answer window ticking 4 unticks 2, and 4 matches the key.
    QTest::newRow("6: second tick replaces the first") << "TBasic_Dialog6" << aos::AnswerKey{4, 0, 0} << "24|"
                                                       << "4" << right;
    // With key 2 the same clicks give wrong, since only option 4 remains ticked when the answer is
    // judged.
    QTest::newRow("6: first tick is judged, not the second") << "TBasic_Dialog6" << aos::AnswerKey{2, 0, 0} << "24|"
                                                             << "4" << wrong;
    // Clicking a ticked box again unticks it; with nothing ticked the answer stays neutral.
    QTest::newRow("6: ticked box clicked again") << "TBasic_Dialog6" << aos::AnswerKey{3, 0, 0} << "33|"
                                                 << "" << neutral;
    QTest::newRow("6: nothing ticked") << "TBasic_Dialog6" << aos::AnswerKey{1, 0, 0} << "|"
                                       << "" << neutral;
    // Every nonzero key counts as right: with key 2 5 either option passes and 6 fails.
    QTest::newRow("6: keys 2 5, option 2") << "TBasic_Dialog6" << aos::AnswerKey{2, 5, 0} << "2|"
                                           << "2" << right;
    QTest::newRow("6: keys 2 5, option 5") << "TBasic_Dialog6" << aos::AnswerKey{2, 5, 0} << "5|"
                                           << "5" << right;
    QTest::newRow("6: keys 2 5, option 6") << "TBasic_Dialog6" << aos::AnswerKey{2, 5, 0} << "6|"
                                           << "6" << wrong;
    QTest::newRow("6: key 3 of three") << "TBasic_Dialog6" << aos::AnswerKey{1, 4, 6} << "6|"
                                       << "6" << right;
    // A second answer replaces the first verdict.
    QTest::newRow("6: wrong, then right") << "TBasic_Dialog6" << aos::AnswerKey{1, 0, 0} << "2|1|"
                                          << "1" << right;
    QTest::newRow("3: third option is Memo5") << "TBasic_Dialog3" << aos::AnswerKey{3, 0, 0} << "3|"
                                              << "3" << right;
    QTest::newRow("3 short") << "TBasic_Dialog3_short" << aos::AnswerKey{1, 0, 0} << "2|"
                             << "2" << wrong;
    QTest::newRow("4") << "TBasic_Dialog4" << aos::AnswerKey{4, 0, 0} << "14|"
                       << "4" << right;
    QTest::newRow("8: option 8") << "TBasic_Dialog8" << aos::AnswerKey{8, 0, 0} << "8|"
                                 << "8" << right;
    // Picture option 3 against key 2 is wrong.
    QTest::newRow("picture") << "TPicture_Dialog3" << aos::AnswerKey{2, 0, 0} << "3|"
                             << "3" << wrong;
    QTest::newRow("formula: option 4 heads the right column")
        << "TBasic_Dialog6_equation" << aos::AnswerKey{4, 0, 0} << "4|"
        << "4" << right;
    QTest::newRow("formula: option 1") << "TBasic_Dialog6_equation" << aos::AnswerKey{4, 0, 0} << "1|"
                                       << "1" << wrong;
}

void TestQuestionWindows::singleAnswerVerdicts()
{
    QFETCH(QString, window);
    QFETCH(aos::AnswerKey, key);
    QFETCH(QString, clicks);
    QFETCH(QString, ticked);
    QFETCH(QString, status);

    auto dialog = createWindow(window);
    QCOMPARE(dialog->objectName(), window);
    load(*dialog, key);
    QTRY_COMPARE(dialog->statusLabel->text(), QuestionWindow::neutralText()); // neutral from the first tick
    play(*dialog, clicks);
    QCOMPARE(tickedOptions(*dialog), ticked);
    QCOMPARE(dialog->statusLabel->text(), status);
    // The expected colour follows from the expected text.
    const QColor colour = status == QuestionWindow::rightText()   ? green
                          : status == QuestionWindow::wrongText() ? red
                                                                  : grey;
    QCOMPARE(dialog->statusColour(), colour);
}

void TestQuestionWindows::keyOfTheNextQuestionReplacesTheWholeKey()
{
    SixOptionQuestionWindow window;
    // The first question's key 1 4 6 is then replaced by key 3 with empty second and third keys.
    load(window, {1, 4, 6});
    load(window, {3, 0, 0});
    QCOMPARE(window.firstKeyLabel->text(), "3");
    QCOMPARE(window.secondKeyLabel->text(), ""); // key 2 is not left over from the previous question
    QCOMPARE(window.thirdKeyLabel->text(), "");
    // Options 4 and 6 were keys only of the previous question, so each is now wrong.
    for (int option : {4, 6}) {
        click(window, option);
        QTest::mouseClick(window.answerButton, Qt::LeftButton);
        verifyStatus(window, red, QuestionWindow::wrongText());
    }
    click(window, 3);
    QTest::mouseClick(window.answerButton, Qt::LeftButton);
    verifyStatus(window, green, QuestionWindow::rightText());
}

void TestQuestionWindows::untickingReturnsToNeutralAndTickingKeepsTheVerdict()
{
    SixOptionQuestionWindow window;
    load(window, {1, 0, 0});
    play(window, "2|");
    verifyStatus(window, red, QuestionWindow::wrongText());
    click(window, 2); // unticked: neutral within a tick
    QTRY_COMPARE(window.statusLabel->text(), QuestionWindow::neutralText());
    QCOMPARE(window.statusColour(), grey);

    play(window, "3|");
    click(window, 4); // another option ticked: red until "OТВЕТ"
    // Long enough for the neutral reset to have run; the verdict stays because a box is ticked.
    QTest::qWait(250);
    verifyStatus(window, red, QuestionWindow::wrongText());
}

void TestQuestionWindows::greyedFirstBoxCountsAsTicked()
{
    EightOptionQuestionWindow window;
    load(window, {1, 0, 0});
    // The first click on box 1 of the eight-option window greys it. Later clicks go on to checked
    // and then unchecked.
    click(window, 1);
    QCOMPARE(box(window, 1)->checkState(), Qt::PartiallyChecked);
    QTest::qWait(250); // the timer sees a ticked box: no neutral reset
    QTest::mouseClick(window.answerButton, Qt::LeftButton);
    verifyStatus(window, green, QuestionWindow::rightText());
    QTest::qWait(250);
    verifyStatus(window, green, QuestionWindow::rightText());

    click(window, 1);
    QCOMPARE(box(window, 1)->checkState(), Qt::Checked);
    click(window, 1);
    QCOMPARE(box(window, 1)->checkState(), Qt::Unchecked);
    // With box 1 unticked the status returns to neutral.
    QTRY_COMPARE(window.statusLabel->text(), QuestionWindow::neutralText());

    // The greyed box is unticked by a click on another box like any other.
    play(window, "13");
    QCOMPARE(tickedOptions(window), "3");
}

void TestQuestionWindows::finishEmptiesWhatEachWindowEmpties_data()
{
    QTest::addColumn<QString>("window");
    // Whether the finish button empties the question text, and whether it empties the options.
    QTest::addColumn<bool>("questionEmptied");
    QTest::addColumn<bool>("optionsEmptied");

    QTest::newRow("six options") << "TBasic_Dialog6" << true << true;
    QTest::newRow("three options") << "TBasic_Dialog3" << true << true;
    QTest::newRow("eight options") << "TBasic_Dialog8" << true << true;
    QTest::newRow("several right") << "TBasic_Dialog6_multy" << true << true;
    QTest::newRow("pictures stay") << "TPicture_Dialog3" << true << false;
    // The formula window keeps both its question text and its formulas.
    QTest::newRow("formulas stay") << "TBasic_Dialog6_equation" << false << false;
}

void TestQuestionWindows::finishEmptiesWhatEachWindowEmpties()
{
    QFETCH(QString, window);
    QFETCH(bool, questionEmptied);
    QFETCH(bool, optionsEmptied);

    aos::test::WorkingDirectory directory;
    // The picture and formula windows get a real file as option 1, so their emptiness can be told
    // apart.
    directory.copyFixture(QStringLiteral("pictures/mark8.bmp"));
    directory.copyFixture(QStringLiteral("rtf/formula.rtf"));
    auto dialog = createWindow(window);
    load(*dialog, {1, 0, 0});
    if (auto *pictures = qobject_cast<PictureQuestionWindow *>(dialog.get()))
        pictures->fillOption(1, QStringLiteral("pictures/mark8.bmp"));
    if (auto *formulas = qobject_cast<FormulaQuestionWindow *>(dialog.get()))
        formulas->fillOption(1, QStringLiteral("rtf/formula.rtf"));
    play(*dialog, "1|");
    QCOMPARE(dialog->statusLabel->text(), QuestionWindow::rightText());

    QTest::mouseClick(dialog->finishButton, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Finishing turns the colour grey but keeps the verdict's text.
    QCOMPARE(dialog->statusColour(), grey);
    QCOMPARE(dialog->statusLabel->text(), QuestionWindow::rightText()); // until the next tick
    QCOMPARE(tickedOptions(*dialog), "");
    QCOMPARE(dialog->questionText->toPlainText().isEmpty(), questionEmptied);

    // Reads option 1's emptiness by window kind: memo text, picture pixmap, or the RichEdit1
    // document of the formula window.
    bool optionEmpty = false;
    if (auto *texts = qobject_cast<aos::TextQuestionWindow *>(dialog.get()))
        optionEmpty = texts->optionMemos().first()->toPlainText().isEmpty();
    else if (auto *pictures = qobject_cast<PictureQuestionWindow *>(dialog.get()))
        optionEmpty = pictures->firstOptionPicture->pixmap().isNull();
    else
        optionEmpty = dialog->findChild<QTextEdit *>("RichEdit1")->document()->isEmpty();
    QCOMPARE(optionEmpty, optionsEmptied);
}

void TestQuestionWindows::closingByTheFrameClearsNothing()
{
    SixOptionQuestionWindow window;
    load(window, {2, 0, 0});
    play(window, "2|");
    // Closing through the frame rather than the finish button keeps ticks, text and verdict.
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(tickedOptions(window), "2");
    QCOMPARE(window.questionText->toPlainText(), "Вопрос");
    verifyStatus(window, green, QuestionWindow::rightText());
}

void TestQuestionWindows::newQuestionKeepsTicksAndColour()
{
    SixOptionQuestionWindow window;
    load(window, {3, 0, 0});
    play(window, "3|");
    // The new question keeps tick 3 and the green verdict; answering then judges tick 3 against
    // key 1.
    load(window, {1, 0, 0});
    QCOMPARE(tickedOptions(window), "3");
    verifyStatus(window, green, QuestionWindow::rightText());
    QTest::mouseClick(window.answerButton, Qt::LeftButton);
    verifyStatus(window, red, QuestionWindow::wrongText());
}

void TestQuestionWindows::enterAnswersAndEscFinishes()
{
    FourOptionQuestionWindow window;
    load(window, {2, 0, 0});
    click(window, 2);
    // Return presses the answer button; QTRY gives the status time to update.
    QTest::keyClick(&window, Qt::Key_Return);
    QTRY_COMPARE(window.statusLabel->text(), QuestionWindow::rightText());
    // Esc finishes like the finish button: hidden, unticked and emptied.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(tickedOptions(window), "");
    QVERIFY(window.questionText->toPlainText().isEmpty());
}

void TestQuestionWindows::helpOpensAModalHelpWindow()
{
    SixOptionQuestionWindow window;
    load(window, {1, 0, 0});
    bool helpShown = false;
    // The help window is modal, so the click below returns only after it closes. The timer runs
    // inside its event loop, notes that it is shown and closes it.
    QTimer::singleShot(0, &window, [&] {
        auto *help = window.findChild<AnsweringHelpWindow *>();
        helpShown = help && help->isVisible();
        if (help)
            help->close();
    });
    QTest::mouseClick(window.helpButton, Qt::LeftButton);
    QVERIFY(helpShown);
    QVERIFY(!window.findChild<AnsweringHelpWindow *>()); // destroyed when it closed
}

void TestQuestionWindows::multipleAnswerVerdicts_data()
{
    QTest::addColumn<aos::AnswerKey>("key");
    // textOptions is how many options get text; the rest are left empty.
    QTest::addColumn<int>("textOptions");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("status");

    const QString right = QuestionWindow::rightText();
    const QString wrong = QuestionWindow::wrongText();
    QTest::newRow("keys 2 5: both") << aos::AnswerKey{2, 5, 0} << 6 << "25|"
                                    << "25" << right;
    // One tick too many makes the answer wrong and clears every tick.
    QTest::newRow("keys 2 5: one more clears the ticks") << aos::AnswerKey{2, 5, 0} << 6 << "256|"
                                                         << "" << wrong;
    // One tick too few is wrong too and also clears the ticks.
    QTest::newRow("keys 2 5: one too few") << aos::AnswerKey{2, 5, 0} << 6 << "2|"
                                           << "" << wrong;
    QTest::newRow("key 4 alone") << aos::AnswerKey{4, 0, 0} << 6 << "4|"
                                 << "4" << right;
    QTest::newRow("key 4 and option 1") << aos::AnswerKey{4, 0, 0} << 6 << "41|"
                                        << "" << wrong;
    QTest::newRow("keys 1 2: tick 1 3, untick 3, tick 2") << aos::AnswerKey{1, 2, 0} << 6 << "1332|"
                                                          << "12" << right;
    // The first wrong answer clears the ticks, so "14" is judged alone and is wrong again.
    QTest::newRow("keys 1 3: a second attempt starts from nothing") << aos::AnswerKey{1, 3, 0} << 6 << "34|14|"
                                                                    << "" << wrong;
    QTest::newRow("keys 1 3: right at the second attempt") << aos::AnswerKey{1, 3, 0} << 6 << "34|13|"
                                                           << "13" << right;
    QTest::newRow("keys 1 2 3") << aos::AnswerKey{1, 2, 3} << 6 << "321|"
                                << "123" << right;
    // Option 6 has no text, so clicking it ticks nothing and 1 alone is right.
    QTest::newRow("empty sixth option cannot be ticked") << aos::AnswerKey{1, 0, 0} << 5 << "16|"
                                                         << "1" << right;
    // With key 0 3 0, ticking 3 alone is judged wrong and the ticks are cleared.
    QTest::newRow("keys 0 3 0: key 1 is no box") << aos::AnswerKey{0, 3, 0} << 6 << "3|"
                                                 << "" << wrong;
    // With no positive key the answer gives no verdict text, and the tick stays.
    QTest::newRow("no positive key: no verdict") << aos::AnswerKey{0, 0, 0} << 6 << "1|"
                                                 << "1"
                                                 << "";
}

void TestQuestionWindows::multipleAnswerVerdicts()
{
    QFETCH(aos::AnswerKey, key);
    QFETCH(int, textOptions);
    QFETCH(QString, clicks);
    QFETCH(QString, ticked);
    QFETCH(QString, status);

    MultipleAnswerQuestionWindow window;
    load(window, key, textOptions);
    play(window, clicks);
    QCOMPARE(tickedOptions(window), ticked);
    QCOMPARE(window.statusLabel->text(), status);
    const QColor colour = status == QuestionWindow::rightText()   ? green
                          : status == QuestionWindow::wrongText() ? red
                                                                  : grey;
    QCOMPARE(window.statusColour(), colour);
}

void TestQuestionWindows::multipleAnswerVerdictStaysAndFinishKeepsItsText()
{
    MultipleAnswerQuestionWindow window;
    QCOMPARE(window.statusColour(), aos::form::dialogColour()); // no neutral state before an answer
    load(window, {1, 2, 0});
    play(window, "13|");
    QTest::qWait(250); // no box is ticked, yet the verdict stays
    verifyStatus(window, red, QuestionWindow::wrongText());

    play(window, "12|");
    // The second attempt starts from no ticks, so "12" matches the key 1 2.
    verifyStatus(window, green, QuestionWindow::rightText());
    QTest::mouseClick(window.finishButton, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // After finishing, the next question starts with no ticks and a grey colour but still shows
    // the earlier verdict's text.
    load(window, {3, 0, 0});
    QTest::qWait(250);
    QCOMPARE(tickedOptions(window), "");
    verifyStatus(window, grey, QuestionWindow::rightText());
}

void TestQuestionWindows::windowsSideBySideJudgeTheirOwnTicks()
{
    SixOptionQuestionWindow texts;
    FormulaQuestionWindow formulas;
    load(texts, {5, 0, 0});
    load(formulas, {2, 0, 0});
    click(formulas, 2);
    click(texts, 5);
    // Each window keeps its own ticks.
    QCOMPARE(tickedOptions(formulas), "2"); // a tick in one window unticks nothing in the other
    QTest::mouseClick(formulas.answerButton, Qt::LeftButton);
    verifyStatus(formulas, green, QuestionWindow::rightText());
    QTest::mouseClick(texts.answerButton, Qt::LeftButton);
    verifyStatus(texts, green, QuestionWindow::rightText());
    // Ticking 5 in the formula window is wrong there; the text window keeps its green verdict.
    click(formulas, 5);
    QTest::mouseClick(formulas.answerButton, Qt::LeftButton);
    verifyStatus(formulas, red, QuestionWindow::wrongText());
    verifyStatus(texts, green, QuestionWindow::rightText());
}

void TestQuestionWindows::everyOptionShowsItsWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");
    // Pairs each text window's designed name with the bank type name that longestSampleOption
    // looks up.
    const struct
    {
        const char *window;
        const char *type;
    } windows[] = {{"TBasic_Dialog3", "Basic_Dialog3"}, {"TBasic_Dialog3_short", "Basic_Dialog3_short"},
                   {"TBasic_Dialog4", "Basic_Dialog4"}, {"TBasic_Dialog6", "Basic_Dialog6"},
                   {"TBasic_Dialog8", "Basic_Dialog8"}, {"TBasic_Dialog6_multy", "Basic_Dialog6_multy"}};
    for (const auto &row : windows) {
        // The longest option text for that type from the sample data; it must exist for the row to
        // mean anything.
        const QString longest = test::longestSampleOption(QString::fromLatin1(row.type));
        QVERIFY2(!longest.isEmpty(), row.type);
        QTest::addRow("%s, longest sample option", row.window) << row.window << longest;
        // Each window is also checked with a four-line option text.
        QTest::addRow("%s, four lines", row.window) << row.window << test::fourLineOption();
    }
}

// Every option of the window the same long text: the most the option area ever has to show.
void TestQuestionWindows::everyOptionShowsItsWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, option);
    const std::unique_ptr<QuestionWindow> dialog = createWindow(window);
    load(*dialog, {1, 0, 0});
    // Every option gets the same long text, so the layout meets its worst case in every slot.
    for (int n = 1; n <= dialog->optionCount(); ++n)
        dialog->fillOption(n, option);
    // Waits until the window is exposed and its layout events are handled before measuring.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::processEvents();
    // Every data row names a text window, so the static_cast holds.
    for (const OptionText *memo : static_cast<TextQuestionWindow *>(dialog.get())->optionMemos()) {
        // Empty when the whole text is visible in the memo; otherwise it describes what is cut
        // off.
        const QString shortfall = test::wholeTextShortfall(memo);
        QVERIFY2(shortfall.isEmpty(), qPrintable(shortfall));
    }
    // Saves a picture of the window named after the data row, for inspection.
    test::saveScreenshot(dialog.get(), QStringLiteral("options-%1").arg(QTest::currentDataTag()));
}

void TestQuestionWindows::optionsStayBesideTheirBoxesInAWiderWindow()
{
    FourOptionQuestionWindow window;
    load(window, {1, 0, 0});
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Widens the window by 300 px and heightens it by 100 px.
    window.resize(window.width() + 300, window.height() + 100);
    QApplication::processEvents();
    for (int n = 1; n <= window.optionCount(); ++n) {
        const QWidget *memo = window.optionMemos().at(n - 1);
        const QWidget *optionBox = box(window, n);
        // Distance from each box's right edge to its memo's left edge in window coordinates; it
        // must stay between 0 and 20 px.
        const int gap = memo->mapTo(&window, QPoint()).x()
                        - optionBox->mapTo(&window, QPoint(optionBox->width(), 0)).x();
        QVERIFY2(gap >= 0 && gap <= 20, qPrintable(QStringLiteral("option %1: %2 px from its box").arg(n).arg(gap)));
    }
}

AOS_TEST_MAIN(TestQuestionWindows)
#include "tst_questionwindows.moc"
