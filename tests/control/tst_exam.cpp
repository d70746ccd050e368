/*
 * GUI tests of the exam path on a station that ExamStationTest sets up, which init and cleanup
 * rebuild and tear down around each test. A test writes a bank to control.txt, registers an
 * examinee with the current exam::Session, and drives the continue window, the question list and
 * the exam windows with simulated clicks and keys. After each answer it checks result.txt with the
 * answer times masked, and control.txt, from which the answered record is removed until only a 0
 * count line is left. It also checks the messages, errors and end requests that m_user collected.
 */
#include "app/windowset.h"
#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examrulesetwindow.h"
#include "control/examwindows.h"
#include "exam/examfiles.h"
#include "exam/session.h"
#include "exam/staffcategory.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/examstation.h"
#include "support/optionfit.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"
#include "training/questionlistwindow.h"
#include "widgets/elidedlabel.h"
#include "widgets/optiontext.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::RecordingInteraction;
using aos::test::whenShown;
using aos::test::WorkingDirectory;

namespace {

const QString kName = QStringLiteral("Петрова Анна Сергеевна");

QStringList record(const QString &text, const QString &type, const QString &key, const QStringList &options)
{
    return test::questionRecord(text, type, key, options);
}
// A Basic_Dialog4 record whose default key makes option 2 right, so answer(window, 2) is logged as
// Верно.
QStringList fourOptions(int k, const QString &key = "2 0 0")
{
    return test::numberedRecord(k, "Basic_Dialog4", 4, key);
}
QStringList examFile(const QList<QStringList> &records)
{
    return test::bankLines(records);
}
QStringList header()
{
    return {" Дата сдачи  " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), kName, "мастер смены"};
}

// Each answer adds these six lines to the log. The time is written as <t> to match maskedLog, and
// a rule of 40 equals signs ends the block.
QStringList block(const QString &question, const QString &answer, const QString &correct, const QString &mark)
{
    return {" Время <t>",
            " Вопрос " + question,
            " Ответ был сделан " + answer,
            " Правильный ответ " + correct,
            " Оценка           " + mark,
            QString(40, u'=')};
}

// The result log with the times of its answers masked.
QByteArray maskedLog(const WorkingDirectory &directory)
{
    QString log = cp1251::decode(directory.read("result.txt"));
    // Only times written exactly as HH:MM:SS followed by CR LF are masked, so a time in any other
    // form makes the comparison fail.
    log.replace(QRegularExpression(" Время \\d\\d:\\d\\d:\\d\\d\r\n"), " Время <t>\r\n");
    return cp1251::encode(log);
}

} // namespace

class TestExam : public aos::test::ExamStationTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void runsAnExamFromTheAccessCodeToTheEnd();
    void runsAThreeQuestionExam();
    void runsAOneQuestionExam();
    void marksAnyGivenKeyAsRight();
    void logsPictureQuestionsTruthfully();
    void leavesUnanswerableQuestionsAndClosesMidExam();
    void asksForAChoiceAndDispatchesOncePerShowing();
    void endsWhenNoQuestionIsLeft();
    void keepsTheAnswerWhenTheExamFileIsMissing();
    void anExamWindowIsLeftOnlyByAnswering();
    void aDoubleClickOnTheAnswerAnswersOnce();
    void aLongNameFitsTheList();
    void theHighlightedQuestionIsAnsweredOnReturn();
    void everyOptionShowsItsWholeText_data();
    void everyOptionShowsItsWholeText();

private:
    void startExam(const QList<QStringList> &records);
    // "Продолжить...", the row at `place`, "ОТВЕТИТЬ": the exam window shown for it.
    ExamWindow *openQuestion(qint64 place);
    void answer(ExamWindow *window, int option);

    QuestionListWindow *list() const { return windows::instance<QuestionListWindow>(); }
    ContinueWindow *continueWindow() const { return windows::instance<ContinueWindow>(); }
};

void TestExam::init()
{
    setUpStation();
}

void TestExam::cleanup()
{
    tearDownStation();
}

// Writes the exam file, then registers the examinee under the head category's operating rules for
// as many questions as there are records, and starts from the continue window.
void TestExam::startExam(const QList<QStringList> &records)
{
    m_directory->writeLines("control.txt", examFile(records));
    exam::Session::current()->registerExaminee({kName, "мастер смены", "head"},
                                               operatingRules(QLatin1StringView("head")), records.size());
    continueWindow()->startExam();
}

// Returns null if the list did not come up in exam mode or no exam window became visible; tests
// rely on this to show a question cannot be opened.
ExamWindow *TestExam::openQuestion(qint64 place)
{
    QTest::mouseClick(continueWindow()->continueButton, Qt::LeftButton);
    if (!list()->isVisible() || list()->modeLabel->text() != QuestionListWindow::examMode())
        return nullptr;
    // Grid rows match places: the first question is row 1.
    list()->selectCell(1, int(place));
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    // The exam window's class depends on the question type, so it is found as whichever visible
    // top-level widget is an ExamWindow.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *exam = qobject_cast<ExamWindow *>(window); exam && exam->isVisible())
            return exam;
    }
    return nullptr;
}

void TestExam::answer(ExamWindow *window, int option)
{
    // Options count from 1. Option 0 ticks nothing and answers with no choice.
    if (option > 0)
        QTest::mouseClick(window->optionBoxes()[option - 1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->answerButton, Qt::LeftButton);
}

void TestExam::runsAnExamFromTheAccessCodeToTheEnd()
{
    // The instructor registers the examinee for two questions of the shift supervisors'
    // operating rules; the examinee answers both while the examinee data window stays open.
    m_directory->writeLines("head.txt", examFile({fourOptions(1), fourOptions(2), fourOptions(3), fourOptions(4)}));
    // The staff file that the examinee window lists; its first row is chosen below with
    // setCurrentCell(0, 1).
    m_directory->writeLines("head_surname.txt", {kName, "мастер смены", "7", "", "", ""});

    // Each handler runs when its form appears. Registering them first lets the single enter click
    // at the end drive the category, rule set and examinee windows in turn.
    whenShown("TForm17",
              [](QWidget *categories) { static_cast<ExamCategoryWindow *>(categories)->shiftHeadButton->click(); });
    whenShown("TForm18", [](QWidget *ruleSets) {
        auto *form = static_cast<ExamRuleSetWindow *>(ruleSets);
        // Asks for two operating-rules questions out of the four in head.txt.
        form->operatingCountEdit->setText("2");
        form->operatingRulesButton->click();
    });
    QStringList answered;
    whenShown("TForm19", [&](QWidget *window) {
        auto *examinee = static_cast<ExamineeWindow *>(window);
        examinee->staffGrid->setCurrentCell(0, 1);
        QTest::mouseClick(examinee->continueButton, Qt::LeftButton);
        QCOMPARE(continueWindow()->questionCountEdit->text(), "2");
        // Place 1 is always a question still left, because answered records are removed. The texts
        // are recorded so the expected log can be built from whichever records were picked.
        for (int question = 0; question < 2; ++question) {
            ExamWindow *exam = openQuestion(1);
            QVERIFY(exam);
            answered << exam->questionText->toPlainText();
            answer(exam, 2);
        }
        // Waits for the end request that follows the last answer before closing the examinee
        // window.
        QTRY_COMPARE(m_user->endRequests, 1);
        examinee->close();
    });
    // The chain of handlers has run by the time the enter click returns, so the results are
    // checked right after it.
    auto *password = windows::instance<ExamPasswordWindow>();
    password->show();
    password->passwordEdit->setText("7");
    QTest::mouseClick(password->enterButton, Qt::LeftButton);

    QCOMPARE(answered.size(), 2);
    QStringList log = header();
    for (const QString &question : answered) {
        // Strips the question prefix to get k. For example, Вопрос 3 gives 3, and the expected
        // answer Ответ 3.2 is the right one under the default key.
        const QString k = question.mid(QStringLiteral("Вопрос ").size());
        log += block(question, "Ответ " + k + ".2", "Ответ " + k + ".2", "Верно");
    }
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(log));
    // With every question answered, control.txt holds the count 0 alone.
    QCOMPARE(m_directory->read("control.txt"), QByteArray("0\r\n"));
    QCOMPARE(m_directory->read("surname.txt"), cp1251Lines({kName}));
}

void TestExam::runsAThreeQuestionExam()
{
    startExam({fourOptions(1), fourOptions(2), fourOptions(3)});
    QVERIFY(continueWindow()->isVisible());
    QCOMPARE(continueWindow()->questionCountEdit->text(), "3");

    // Place 2 first, with a change of mind from option 1 to option 2.
    ExamWindow *window = openQuestion(2);
    QVERIFY(window);
    QCOMPARE(window->objectName(), "TControl_Dialog4");
    QCOMPARE(list()->modeLabel->text(), "-1");
    QCOMPARE(list()->examineeNameEdit->text(), kName);
    QCOMPARE(window->questionText->toPlainText(), "Вопрос 2");
    QCOMPARE(window->examineeNameEdit->text(), kName);
    QCOMPARE(window->ruleSetTitleLabel->text(), list()->ruleSetTitleLabel->text());
    QCOMPARE(static_cast<OptionText *>(window->optionViews()[3])->toPlainText(), "Ответ 2.4");
    QTest::mouseClick(window->optionBoxes()[0], Qt::LeftButton, {}, QPoint(5, 5));
    answer(window, 2);
    // After the answer the window hides and clears its question and choice, ready for the next
    // question.
    QVERIFY(!window->isVisible());
    QVERIFY(window->questionText->toPlainText().isEmpty());
    QCOMPARE(window->chosenOption(), 0);

    QStringList log = header() + block("Вопрос 2", "Ответ 2.2", "Ответ 2.2", "Верно");
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(log));
    // control.txt is rewritten with only the records not yet answered, in their original order.
    QCOMPARE(m_directory->read("control.txt"), cp1251Lines(examFile({fourOptions(1), fourOptions(3)})));
    QVERIFY(continueWindow()->isVisible());
    // The count shown lags behind the answers: 3 after the first, 2 after the second and 1 after
    // the third.
    QCOMPARE(continueWindow()->questionCountEdit->text(), "3");
    QCOMPARE(continueWindow()->examineeNameLabel->text(), kName);

    // The list shows the two questions left, in file order.
    window = openQuestion(1);
    QCOMPARE(list()->questionGrid->findItems("Вопрос 3", Qt::MatchExactly).size(), 1);
    QCOMPARE(list()->questionGrid->findItems("Вопрос 2", Qt::MatchExactly).size(), 0);
    QCOMPARE(window->questionText->toPlainText(), "Вопрос 1");
    // An answer with nothing ticked is logged with an empty answer and marked Ошибка.
    answer(window, 0); // no choice
    log += block("Вопрос 1", "", "Ответ 1.2", "Ошибка");
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(log));
    QCOMPARE(m_directory->read("control.txt"), cp1251Lines(examFile({fourOptions(3)})));
    QCOMPARE(continueWindow()->questionCountEdit->text(), "2");
    // With one question left, the continue window shows the last-question text; QTRY allows time
    // for its timer.
    QTRY_COMPARE(continueWindow()->lastQuestionLabel->text(), ContinueWindow::lastQuestionText());
    QCOMPARE(m_user->endRequests, 0);

    window = openQuestion(1);
    answer(window, 3);
    log += block("Вопрос 3", "Ответ 3.3", "Ответ 3.2", "Ошибка");
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(log));
    QCOMPARE(m_directory->read("control.txt"), QByteArray("0\r\n"));
    QCOMPARE(continueWindow()->questionCountEdit->text(), "1");
    // Within a second of the last answer the examinee is told the exam is over, with the
    // number of answers and not the grade (1.67), and the run ends once that is confirmed.
    int endRequestsWhileShown = -1;
    // onShown captures endRequests at the moment the final message appears, proving the end is
    // requested only afterwards.
    m_user->onShown = [&](const QString &) { endRequestsWhileShown = m_user->endRequests; };
    QTRY_COMPARE(m_user->endRequests, 1);
    QCOMPARE(m_user->messages, {ContinueWindow::examOverText(3)});
    QVERIFY(m_user->messages[0].startsWith("Экзамен окончен.\nДано ответов: 3."));
    QVERIFY(!m_user->messages[0].contains("1.67"));
    QCOMPARE(endRequestsWhileShown, 0);
}

void TestExam::runsAOneQuestionExam()
{
    startExam({fourOptions(7, "4 0 0")});
    // Waiting past a tick checks that the timer does not end an exam whose single question is
    // still unanswered.
    QTest::qWait(1300); // a timer tick of the continue window passes
    QCOMPARE(m_user->endRequests, 0);

    ExamWindow *window = openQuestion(1);
    QVERIFY(window);
    QCOMPARE(continueWindow()->lastQuestionLabel->text(), ContinueWindow::lastQuestionText());
    answer(window, 4);
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(header() + block("Вопрос 7", "Ответ 7.4", "Ответ 7.4", "Верно")));
    QCOMPARE(m_directory->read("control.txt"), QByteArray("0\r\n"));
    QTRY_COMPARE(m_user->endRequests, 1);
}

void TestExam::marksAnyGivenKeyAsRight()
{
    const QStringList sixOptions{"Закрыть", "Открыть", "Промыть", "Взрыхлить", "Дренировать", "Ничего"};
    // The key 2 5 0 makes options 2 and 5 both right. Either one alone is marked Верно, and the
    // log lists both, the second after a CR and padding.
    startExam({record("Что сделать?", "Basic_Dialog6", "2 5 0", sixOptions),
               record("Что ещё?", "Basic_Dialog", "2 5 0", sixOptions)});

    ExamWindow *window = openQuestion(1);
    // Basic_Dialog opens the same exam window as Basic_Dialog6.
    QCOMPARE(window->objectName(), "TControl_Dialog");
    answer(window, 5);
    window = openQuestion(1);
    answer(window, 1);
    QCOMPARE(maskedLog(*m_directory),
             cp1251Lines(header()
                         + block("Что сделать?", "Дренировать", "Открыть\r                  Дренировать", "Верно")
                         + block("Что ещё?", "Закрыть", "Открыть\r                  Дренировать", "Ошибка")));
}

void TestExam::logsPictureQuestionsTruthfully()
{
    // Picture options name image files, so copies of clean.bmp must exist under those names.
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
        m_directory->write(name, m_directory->read("clean.bmp"));
    startExam(
        {record("Какой знак запрещающий?", "Picture_Dialog3", "3 0 0", {"a.bmp", "b.bmp", "c.bmp"}), fourOptions(2)});

    ExamWindow *window = openQuestion(1);
    QVERIFY(window);
    QCOMPARE(window->objectName(), "TPicture_Dialog3_control");
    QVERIFY(window->optionBoxes()[0]->isTristate());
    // Option 1 passes through the greyed state, which counts as ticked.
    QTest::mouseClick(window->optionBoxes()[0], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window->optionBoxes()[0]->checkState(), Qt::PartiallyChecked);
    QCOMPARE(window->chosenOption(), 1);
    // Ticking another option clears the first, so only option 3 counts and the log records c.bmp.
    QTest::mouseClick(window->optionBoxes()[2], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window->optionBoxes()[0]->checkState(), Qt::Unchecked);
    answer(window, 0);

    QCOMPARE(maskedLog(*m_directory),
             cp1251Lines(header() + block("Какой знак запрещающий?", "c.bmp", "c.bmp", "Верно")));
    QCOMPARE(continueWindow()->examineeNameLabel->text(), kName);
}

void TestExam::leavesUnanswerableQuestionsAndClosesMidExam()
{
    // Formula_Dialog6 has no exam window, so this question cannot be opened and control.txt stays
    // as it was.
    const QStringList formula = record("Какая формула?", "Formula_Dialog6", "1 0 0", {"f1.rtf", "f2.rtf"});
    startExam({formula, fourOptions(2)});
    const QByteArray exam = m_directory->read("control.txt");

    QVERIFY(!openQuestion(1)); // no exam window for this type
    QCOMPARE(list()->modeLabel->text(), "-1");
    QCOMPARE(m_directory->read("control.txt"), exam);

    // Closing the continue window mid-exam requests the end and hides both windows. control.txt is
    // unchanged and the log holds only the header.
    QTest::mouseClick(continueWindow()->closeButton, Qt::LeftButton);
    QCOMPARE(m_user->endRequests, 1);
    QVERIFY(!continueWindow()->isVisible());
    QVERIFY(!list()->isVisible());
    QCOMPARE(m_directory->read("control.txt"), exam);
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(header()));
}

void TestExam::asksForAChoiceAndDispatchesOncePerShowing()
{
    startExam({fourOptions(1), fourOptions(2)});
    QTest::mouseClick(continueWindow()->continueButton, Qt::LeftButton);
    list()->clearChosenText(); // nothing highlighted, nothing chosen
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    QCOMPARE(m_user->messages, QStringList{" Вы НЕ выбрали вопрос, повторите!"});
    QCOMPARE(list()->modeLabel->text(), QuestionListWindow::examMode());

    list()->selectCell(1, 2);
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    // Basic_Dialog4 questions open in the FourOptionExamWindow instance.
    auto *window = windows::instance<FourOptionExamWindow>();
    QVERIFY(window->isVisible());
    QCOMPARE(window->questionPlaceLabel->text(), "2");

    // A second press opens nothing more until the continue window shows the list again.
    window->hide();
    list()->selectCell(1, 1);
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    // The answer button does nothing this time and does not repeat the message.
    QVERIFY(!window->isVisible());
    QCOMPARE(m_user->messages.size(), 1);
}

void TestExam::endsWhenNoQuestionIsLeft()
{
    startExam({fourOptions(1)});
    QTest::mouseClick(continueWindow()->continueButton, Qt::LeftButton);
    // A bare 0 count makes control.txt empty of questions, so pressing the answer button ends the
    // exam instead of opening a window.
    m_directory->writeLines("control.txt", {"0"});
    list()->selectCell(1, 1);
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    QCOMPARE(m_user->endRequests, 1);
    QVERIFY(!list()->isVisible());
}

void TestExam::keepsTheAnswerWhenTheExamFileIsMissing()
{
    startExam({fourOptions(1), fourOptions(2)});
    ExamWindow *window = openQuestion(1);
    // With control.txt gone the answer fails with File not found. The window stays open, the
    // choice is kept and nothing is logged.
    QFile::remove(m_directory->path() + "/control.txt");
    answer(window, 2);
    QCOMPARE(m_user->errors, QStringList{"File not found"});
    QVERIFY(window->isVisible());
    QCOMPARE(window->chosenOption(), 2);
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(header()));
}

void TestExam::anExamWindowIsLeftOnlyByAnswering()
{
    startExam({fourOptions(1), fourOptions(2)});
    ExamWindow *window = openQuestion(1);
    QVERIFY(window);
    // Neither the frame's close nor Esc leaves the question: that would end in a list with no
    // way on.
    window->close();
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->isVisible());

    // Enter answers, as in training.
    QTest::mouseClick(window->optionBoxes()[1], Qt::LeftButton, {}, QPoint(5, 5));
    // Return submits the ticked option 2, just as the answer button does.
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(header() + block("Вопрос 1", "Ответ 1.2", "Ответ 1.2", "Верно")));
    // A further question still opens, so the exam goes on after the Return.
    QVERIFY(openQuestion(1));
}

void TestExam::aDoubleClickOnTheAnswerAnswersOnce()
{
    startExam({fourOptions(1), fourOptions(2), fourOptions(3)});
    ExamWindow *window = openQuestion(2);
    QTest::mouseClick(window->optionBoxes()[1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->answerButton, Qt::LeftButton);
    // The second click of the double click.
    QTest::mouseDClick(window->answerButton, Qt::LeftButton);
    QTest::mouseRelease(window->answerButton, Qt::LeftButton);

    // Only one block is logged and only record 2 is removed, though the answer button got a second
    // click.
    QCOMPARE(maskedLog(*m_directory), cp1251Lines(header() + block("Вопрос 2", "Ответ 2.2", "Ответ 2.2", "Верно")));
    QCOMPARE(m_directory->read("control.txt"), cp1251Lines(examFile({fourOptions(1), fourOptions(3)})));
    // The continue window alone leads on; the list waits for "Продолжить...".
    QVERIFY(continueWindow()->isVisible());
    QVERIFY(!list()->isVisible());
    QVERIFY(openQuestion(1));
}

void TestExam::aLongNameFitsTheList()
{
    // Four repeats make a name far longer than the list can show.
    const QString longName = QStringLiteral("Константинопольский-Длинноимённый Александр Александрович ").repeated(4);
    m_directory->writeLines("control.txt", examFile({fourOptions(1)}));
    exam::Session::current()->registerExaminee({longName, "мастер смены", "head"},
                                               operatingRules(QLatin1StringView("head")), 1);
    list()->show();
    // The width is recorded to prove that the long name does not widen the list.
    const int width = list()->width();
    continueWindow()->startExam();
    ExamWindow *window = openQuestion(1);
    QVERIFY(window);
    QCOMPARE(list()->width(), width);
    QCOMPARE(list()->examineeNameEdit->cursorPosition(), 0); // the surname in view
    QCOMPARE(window->examineeNameEdit->cursorPosition(), 0);
    // The footer label elides the name with an ellipsis and must end left of the maker label so
    // the two do not overlap.
    auto *footerName = static_cast<ElidedLabel *>(list()->examineeNameLabel);
    QVERIFY(footerName->shownText().endsWith(u'…'));
    QVERIFY(footerName->geometry().right() < list()->makerLabel->geometry().left());
}

void TestExam::theHighlightedQuestionIsAnsweredOnReturn()
{
    startExam({fourOptions(1), fourOptions(2), fourOptions(3)});
    answer(openQuestion(2), 2);

    // Back in the list, its first row is highlighted: "ОТВЕТИТЬ" answers that one.
    QTest::mouseClick(continueWindow()->continueButton, Qt::LeftButton);
    QVERIFY(list()->isVisible());
    // After place 2 is answered, row 1 is highlighted, and pressing answer without choosing opens
    // Вопрос 1 with no message.
    QCOMPARE(list()->questionGrid->currentRow(), 1);
    QTest::mouseClick(list()->answerButton, Qt::LeftButton);
    QVERIFY(m_user->messages.isEmpty());
    auto *window = qobject_cast<ExamWindow *>(windows::instance(u"TControl_Dialog4"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->questionText->toPlainText(), "Вопрос 1");
}

void TestExam::everyOptionShowsItsWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");
    // Each exam window is paired with a type so that the longest sample option for that type can
    // be used.
    const struct
    {
        const char *window;
        const char *type;
    } windows[] = {{"TControl_Dialog3", "Basic_Dialog3"},
                   {"TControl_Dialog3_short", "Basic_Dialog3_short"},
                   {"TControl_Dialog4", "Basic_Dialog4"},
                   {"TControl_Dialog", "Basic_Dialog6"},
                   {"TControl_dialog8", "Basic_Dialog8"}};
    for (const auto &row : windows) {
        QTest::addRow("%s, longest sample option", row.window)
            << row.window << test::longestSampleOption(QString::fromLatin1(row.type));
        QTest::addRow("%s, four lines", row.window) << row.window << test::fourLineOption();
    }
}

// Every option of the window the same long text, at the window's designed size.
void TestExam::everyOptionShowsItsWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, option);
    auto *dialog = qobject_cast<ExamWindow *>(windows::instance(window));
    QVERIFY(dialog);
    exam::Question question;
    question.text = QStringLiteral("Вопрос");
    question.title = QStringLiteral("Правила техники безопасности");
    // Every option gets the same text, one copy for each option the window has.
    question.options = QStringList(dialog->optionCount(), option);
    dialog->show();
    dialog->loadQuestion(question, kName);
    // Waiting for exposure and processing events lets the layouts settle before the views are
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QApplication::processEvents();
    for (QWidget *view : dialog->optionViews()) {
        // An empty shortfall means the whole text shows; otherwise QVERIFY2 prints what did not
        // fit.
        const QString shortfall = test::wholeTextShortfall(static_cast<OptionText *>(view));
        QVERIFY2(shortfall.isEmpty(), qPrintable(shortfall));
    }
    // Each screenshot is named by the data tag of its row.
    test::saveScreenshot(dialog, QStringLiteral("options-%1").arg(QTest::currentDataTag()));
    dialog->hide();
}

AOS_TEST_MAIN(TestExam)
#include "tst_exam.moc"
