/*
 * Checks that the exam files survive kills, failed writes, read-only files, planted links and
 * competing runs. Kill tests loop over InjectedFault steps: each pass restores the old files and
 * runs one operation in a child process that dies at the given step. The loop stops once a step
 * lies past the operation's last fault point and the child exits normally. After every pass each
 * file must be wholly old or wholly new, and the way back into an interrupted exam must count what
 * the files hold. Other tests use a forked lock holder, a lock file left by another computer, and
 * the password window's offer to continue or start anew.
 */
#include "app/mainmenuwindow.h"
#include "app/windowset.h"
#include "control/continuewindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examwindows.h"
#include "exam/examfiles.h"
#include "exam/examlock.h"
#include "exam/interruptedexam.h"
#include "exam/registeredexam.h"
#include "exam/resultlog.h"
#include "exam/session.h"
#include "platform/clockformat.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/examfixture.h"
#include "support/examstation.h"
#include "support/faultinjection.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"
#include "training/questionlistwindow.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::failureOf;
using aos::test::InjectedFault;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

namespace {

const QString kName = test::kExamineeName;
const QString kPosition = test::kExamineePosition;

QByteArray examFile(const QList<int> &numbers)
{
    return test::examQuestionFile(numbers);
}
QByteArray header(const QString &name = kName)
{
    return test::resultLogHeader(name);
}
examfiles::AnswerBlock answerTo(int k, bool right)
{
    return test::sampleAnswer(k, right);
}
// A fixed default time keeps blocks comparable byte for byte with what the code under test writes.
QByteArray blockOf(int k, bool right, const QString &time = QStringLiteral("10:00:00"))
{
    return examfiles::answerBlockBytes(test::sampleAnswer(k, right, time));
}

} // namespace

class TestExamSafety : public aos::test::ExamStationTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aKillDuringRegistrationLeavesOldOrNewFiles();
    void aKillDuringAnAnswerLosesAndDoublesNothing();
    void aFailedAnswerCanBeGivenAgain_data();
    void aFailedAnswerCanBeGivenAgain();
    void refusesReadOnlyFilesAndPlantedLinks();
    void aSecondRunCannotTakeOverTheExam();
    void anotherComputersLockIsTakenOverOnlyWhenConfirmed_data();
    void anotherComputersLockIsTakenOverOnlyWhenConfirmed();
    void continuesAnInterruptedExam();
    void startsANewExamWhenTheInstructorDeclines();

private:
    // Shows the list with the questions left and answers the one at `place` with `option`.
    FourOptionExamWindow *openQuestion(int place);
};

void TestExamSafety::init()
{
    setUpStation(test::fourOptionExamWindows());
}

void TestExamSafety::cleanup()
{
    tearDownStation();
}

// Returns null when the exam window did not appear, so callers must check the result before using
// it.
FourOptionExamWindow *TestExamSafety::openQuestion(int place)
{
    auto *list = windows::instance<QuestionListWindow>();
    QTest::mouseClick(windows::instance<ContinueWindow>()->continueButton, Qt::LeftButton);
    list->selectCell(1, place);
    QTest::mouseClick(list->answerButton, Qt::LeftButton);
    auto *window = windows::instance<FourOptionExamWindow>();
    return window->isVisible() ? window : nullptr;
}

void TestExamSafety::aKillDuringRegistrationLeavesOldOrNewFiles()
{
    // The files of an earlier examinee; the new registration must replace them whole or not at
    // all.
    const QByteArray oldLog = header("Иванов Иван") + blockOf(1, true);
    const QByteArray oldName = cp1251Lines({"Иванов Иван"});
    const QByteArray newLog = header();
    const QByteArray newName = cp1251Lines({kName});

    int exitCode = InjectedFault::kKilledExitCode;
    // Each pass kills the child at fault point `step`: step 0 at the first point, step 1 at the
    // second, and so on. kKilledExitCode means the kill struck, so the next step is tried; exit
    // code 0 means the registration finished.
    for (int step = 0; exitCode == InjectedFault::kKilledExitCode; ++step) {
        m_directory->write("result.txt", oldLog);
        m_directory->write("surname.txt", oldName);
        m_directory->write("control.txt", examFile({1, 2}));
        // A child process, so the kill ends the child and not the test run.
        exitCode = test::runInChild([step] {
            InjectedFault kill(step, 0, InjectedFault::Action::Kill);
            examfiles::startResultLog(kName, kPosition);
            examfiles::writeExamineeName(kName);
            examfiles::writeRegisteredExam({QUuid::createUuid(), kName, {}, {}, QDateTime::currentDateTimeUtc()});
        });
        const QByteArray log = m_directory->read("result.txt");
        const QByteArray name = m_directory->read("surname.txt");
        QVERIFY2(log == oldLog || log == newLog, qPrintable(QString::number(step)));
        QVERIFY2(name == oldName || name == newName, qPrintable(QString::number(step)));
        // A registration cut short is never taken for an exam to continue, the one before it
        // no longer either: its questions were drawn anew.
        if (const auto exam = examfiles::findInterruptedExam())
            QVERIFY(exam->name == kName && log == newLog && name == newName);
    }
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_directory->read("result.txt"), newLog);
    QCOMPARE(m_directory->read("surname.txt"), newName);
}

void TestExamSafety::aKillDuringAnAnswerLosesAndDoublesNothing()
{
    const QByteArray oldLog = header() + blockOf(1, true);
    const QByteArray newLog = oldLog + blockOf(2, false);

    int exitCode = InjectedFault::kKilledExitCode;
    for (int step = 0; exitCode == InjectedFault::kKilledExitCode; ++step) {
        m_directory->write("result.txt", oldLog);
        m_directory->write("surname.txt", cp1251Lines({kName}));
        m_directory->write("control.txt", examFile({2, 3}));
        test::markRegistered(kName);
        exitCode = test::runInChild([step] {
            InjectedFault kill(step, 0, InjectedFault::Action::Kill);
            // recordAnswer appends the block for question 2 to the log and shortens control.txt to
            // {3}.
            examfiles::recordAnswer(answerTo(2, false), 1);
        });
        const QByteArray log = m_directory->read("result.txt");
        const QByteArray exam = m_directory->read("control.txt");
        QVERIFY2(log == oldLog || log == newLog, qPrintable(QString::number(step)));
        QVERIFY2(exam == examFile({2, 3}) || exam == examFile({3}), qPrintable(QString::number(step)));
        // Never removed without its answer logged.
        QVERIFY(log == newLog || exam == examFile({2, 3}));

        // On the way back, an answer logged but not yet removed is not asked again.
        const auto interrupted = examfiles::findInterruptedExam();
        QVERIFY(interrupted);
        // With the new block logged, 2 answers and 1 question remain; without it, 1 and 2.
        // loggedPlace is 1 only when the block is logged but control.txt still lists question 2,
        // otherwise 0.
        QCOMPARE(interrupted->remaining, log == newLog ? 1 : 2);
        QCOMPARE(interrupted->answered, log == newLog ? 2 : 1);
        QCOMPARE(interrupted->loggedPlace, log == newLog && exam == examFile({2, 3}) ? 1 : 0);
    }
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_directory->read("result.txt"), newLog);
    QCOMPARE(m_directory->read("control.txt"), examFile({3}));
}

void TestExamSafety::aFailedAnswerCanBeGivenAgain_data()
{
    // `step` picks the fault point and `error` the errno it fails with; `cause` is the text the
    // user must see.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");

    // The shorter exam file is written (0-2), the block appended (3-5), the file renamed (6).
    QTest::newRow("read-only folder") << 0 << EROFS << "File access denied";
    QTest::newRow("disk full for the exam file") << 1 << ENOSPC << "Disk full";
    QTest::newRow("log cannot be opened") << 3 << EACCES << "File access denied";
    QTest::newRow("disk full for the block") << 4 << ENOSPC << "Disk full";
    QTest::newRow("file-size limit") << 4 << EFBIG << "Disk full";
    QTest::newRow("block not flushed") << 5 << EIO << "Disk full";
    QTest::newRow("rename refused") << 6 << EACCES << "File access denied";
}

void TestExamSafety::aFailedAnswerCanBeGivenAgain()
{
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, cause);

    const QByteArray log = header();
    m_directory->write("result.txt", log);
    m_directory->write("surname.txt", cp1251Lines({kName}));
    m_directory->write("control.txt", examFile({1, 2}));
    // Broken off before its first answer. The exam files alone are looked at: the archive
    // is kept out of the folder.
    exam::Session *session = exam::Session::current();
    session->disconnect();
    // An exam with no answers and two questions left is continued directly, and startExam shows
    // the continue window.
    session->continueInterrupted(
        {.exam = QUuid::createUuid(), .ruleSet = {}, .name = kName, .answered = 0, .remaining = 2});
    windows::instance<ContinueWindow>()->startExam();
    FourOptionExamWindow *window = openQuestion(2);
    QVERIFY(window);
    // Box 1 is option 2, as chosenOption confirms below after the failure.
    QTest::mouseClick(window->optionBoxes()[1], Qt::LeftButton, {}, QPoint(5, 5));
    {
        // The fault exists only inside this scope; struck() proves it fired, so each row really
        // tests its own step.
        InjectedFault fault(step, error);
        QTest::mouseClick(window->answerButton, Qt::LeftButton);
        QVERIFY(fault.struck());
    }
    // One error only: the cause, a blank line, then the text saying the answer was not recorded.
    QCOMPARE(m_user->errors, QStringList{cause + "\n\n" + examfiles::notRecordedText()});
    QVERIFY(window->isVisible());
    QCOMPARE(window->chosenOption(), 2);
    QCOMPARE(m_directory->read("result.txt"), log);
    QCOMPARE(m_directory->read("control.txt"), examFile({1, 2}));
    // No temporary or half-written file is left beside the exam files and the lock.
    QCOMPARE(QDir(m_directory->path()).entryList(QDir::Files),
             (QStringList{"aos-exam.lock", "control.txt", "result.txt", "surname.txt"}));

    // Given again, the answer is logged once.
    QTest::mouseClick(window->answerButton, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(resultlog::readReport("result.txt").counts.answers, 1);
    // With the fault gone, the same click logs the answer once and removes question 2 from
    // control.txt.
    QCOMPARE(m_directory->read("control.txt"), examFile({1}));
}

void TestExamSafety::refusesReadOnlyFilesAndPlantedLinks()
{
    // A read-only exam file: the answer is refused before anything is logged.
    m_directory->write("result.txt", header());
    m_directory->write("control.txt", examFile({1, 2}));
    const QString control = m_directory->path() + "/control.txt";
    QFile::setPermissions(control, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // recordAnswer fails on the read-only control.txt, and the log is checked to still hold only
    // its header.
    QCOMPARE(failureOf([] { examfiles::recordAnswer(answerTo(1, true), 1); }),
             "File access denied\n\n" + examfiles::notRecordedText());
    QCOMPARE(m_directory->read("result.txt"), header());
    QCOMPARE(failureOf([] { examfiles::createExamQuestions("control.txt", {1}); }), "File access denied");
    QCOMPARE(m_directory->read("control.txt"), examFile({1, 2}));

    // So is a read-only staff list.
    m_directory->writeLines("bou_surname.txt", {kName, kPosition, "7", "", "", ""});
    QFile::setPermissions(m_directory->path() + "/bou_surname.txt", QFile::ReadOwner);
    QCOMPARE(failureOf([] { examfiles::saveStaffList("bou_surname.txt", {}); }), "File access denied");

    // Links planted under the exam's file names lead nowhere.
    WorkingDirectory outside;
    outside.write("victim.txt", "keep me\r\n");
    // The exam functions use relative file names, so the current folder must be the test folder
    // for them to meet the links.
    QDir::setCurrent(m_directory->path());
    // Both files become symbolic links to a file outside the folder; every write is refused and
    // the target keeps its content.
    for (const char *name : {"result.txt", "surname.txt"}) {
        QFile::remove(name);
        QVERIFY(QFile::link(outside.path() + "/victim.txt", name));
    }
    QCOMPARE(failureOf([] { examfiles::startResultLog(kName, kPosition); }), "File access denied");
    QCOMPARE(failureOf([] { examfiles::writeExamineeName(kName); }), "File access denied");
    QCOMPARE(failureOf([] { examfiles::appendAnswerBlock(answerTo(1, true)); }), "File access denied");
    QCOMPARE(outside.read("victim.txt"), QByteArray("keep me\r\n"));
}

void TestExamSafety::aSecondRunCannotTakeOverTheExam()
{
    m_directory->writeLines("bou_surname.txt", {kName, kPosition, "7", "", "", ""});
    m_directory->write("result.txt", header("Иванов Иван"));

    // Another run holds an exam in this folder.
    int ready[2];
    // The pipe lets the test wait until the child actually holds the lock; the child then pauses
    // until it is killed.
    QCOMPARE(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        examlock::acquire();
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), 1);

    const std::optional<examlock::Holder> holding = examlock::otherHolder();
    QVERIFY(holding && holding->process == holder);
    const QString expected = examlock::inProgressText(*holding);
    // The same text comes from ensureNoOtherExam and from the examinee window, whose continue is
    // refused before surname.txt or result.txt is touched.
    QCOMPARE(failureOf([] { examlock::ensureNoOtherExam(); }), expected);
    ExamineeWindow examinee;
    examinee.showStaff(examfiles::loadStaffList("bou_surname.txt"));
    examinee.staffGrid->setCurrentCell(0, 1);
    QTest::mouseClick(examinee.continueButton, Qt::LeftButton);
    QCOMPARE(m_user->errors, QStringList{expected});
    QVERIFY(!m_directory->exists("surname.txt"));
    QCOMPARE(m_directory->read("result.txt"), header("Иванов Иван"));

    // Once that run has died, its lock is taken over.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    QTest::mouseClick(examinee.continueButton, Qt::LeftButton);
    // Still one error: the second attempt takes over the lock and registers without a new message.
    QCOMPARE(m_user->errors.size(), 1);
    QCOMPARE(m_directory->read("surname.txt"), cp1251Lines({kName}));
    QVERIFY(examlock::heldHere());
}

void TestExamSafety::anotherComputersLockIsTakenOverOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("Да") << true;
    QTest::newRow("Нет") << false;
}

void TestExamSafety::anotherComputersLockIsTakenOverOnlyWhenConfirmed()
{
    QFETCH(bool, confirmed);
    // Left by a run on another computer that was switched off during an exam.
    const QByteArray othersLock = "aos exam lock\n4242\nпульт-2\n2024-03-05T12:00:00Z\n";
    m_directory->write(examlock::kLockFile, othersLock);

    MainMenuWindow menu;
    menu.openKnowledgeControlFromMenu();
    auto *password = windows::instance<ExamPasswordWindow>();
    QVERIFY(password->isVisible());
    // Declined, nothing opens; a handler left waiting would catch the next test's window.
    bool categoriesShown = false;
    if (confirmed) {
        test::whenShown("TForm17", [&](QWidget *categories) {
            categoriesShown = true;
            categories->close();
        });
    }
    m_user->answers = {confirmed};
    password->passwordEdit->setText("7");
    // With the yes answer the lock is taken over and the category window opens; with no the
    // password window stays and the lock file keeps its bytes.
    QTest::mouseClick(password->enterButton, Qt::LeftButton);

    QCOMPARE(m_user->questions.size(), 1);
    QVERIFY2(m_user->questions[0].contains("пульт-2") && m_user->questions[0].contains("05.03.2024"),
             qPrintable(m_user->questions[0]));
    QVERIFY(m_user->errors.isEmpty());
    QCOMPARE(categoriesShown, confirmed);
    QCOMPARE(password->isVisible(), !confirmed);
    QCOMPARE(examlock::heldHere(), confirmed);
    if (!confirmed)
        QCOMPARE(m_directory->read(examlock::kLockFile), othersLock);
}

void TestExamSafety::continuesAnInterruptedExam()
{
    // The run ended after logging the answer to question 2, before removing it, while a third
    // block was being written.
    m_directory->write("control.txt", examFile({2, 3}));
    m_directory->write("surname.txt", cp1251Lines({kName}));
    const QByteArray answered = header() + blockOf(1, true, "09:41:05") + blockOf(2, false, "09:52:17");
    // The log ends in a torn fragment of a third block after two whole answers, while control.txt
    // still lists the logged question 2.
    m_directory->write("result.txt", answered + " Время 10:0");
    test::markRegistered(kName);

    m_user->answers = {true};
    auto *password = windows::instance<ExamPasswordWindow>();
    password->show();
    password->passwordEdit->setText("7");
    QTest::mouseClick(password->enterButton, Qt::LeftButton);
    QCOMPARE(m_user->questions.size(), 1);
    // The offer names whose exam, when it was broken off (the last whole answer, not the torn
    // one) and how far it came; Enter continues it.
    const QString &offer = m_user->questions[0];
    QVERIFY2(offer.contains(kName) && offer.contains(clockformat::currentShortDate())
                 && offer.contains("последний ответ записан в 09:52:17") && offer.contains("Записано ответов: 2")
                 && offer.contains("осталось вопросов: 1"),
             qPrintable(offer));
    // The default answer is Yes, so pressing Enter continues the exam.
    QCOMPARE(m_user->questionDefaults, {Interaction::DefaultAnswer::Yes});
    QVERIFY(!password->isVisible());
    QVERIFY(windows::instance<ContinueWindow>()->isVisible());
    // Continuing drops the logged question 2 from control.txt and cuts the torn fragment off the
    // log.
    QCOMPARE(m_directory->read("control.txt"), examFile({3}));
    QCOMPARE(m_directory->read("result.txt"), answered);

    FourOptionExamWindow *window = openQuestion(1);
    QVERIFY(window);
    // Only question 3 is left, so it sits at place 1.
    QCOMPARE(window->questionText->toPlainText(), "Вопрос 3");
    QTest::mouseClick(window->optionBoxes()[1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->answerButton, Qt::LeftButton);
    QTRY_COMPARE(m_user->endRequests, 1);
    // The answers given before the interruption count as the examinee's too.
    QCOMPARE(m_user->messages, {ContinueWindow::examOverText(3)});

    const resultlog::Counts counts = resultlog::readReport("result.txt").counts;
    QCOMPARE(counts.answers, 3);
    QCOMPARE(counts.right, 2);
    // Two right of three answers, including the two logged before the break, gives "3.33".
    QCOMPARE(resultlog::formatGrade(counts), "3.33");
}

void TestExamSafety::startsANewExamWhenTheInstructorDeclines()
{
    m_directory->write("control.txt", examFile({2, 3}));
    m_directory->write("surname.txt", cp1251Lines({kName}));
    const QByteArray log = header() + blockOf(1, true);
    m_directory->write("result.txt", log);
    test::markRegistered(kName);

    bool categoriesShown = false;
    test::whenShown("TForm17", [&](QWidget *categories) {
        categoriesShown = true;
        categories->close();
    });
    auto *password = windows::instance<ExamPasswordWindow>();
    password->show();
    password->passwordEdit->setText("7");
    // The one question asked, the offer to continue, is not accepted here, so the category window
    // opens instead of the continue window.
    QTest::mouseClick(password->enterButton, Qt::LeftButton);
    QCOMPARE(m_user->questions.size(), 1);
    QVERIFY(categoriesShown);
    QVERIFY(!windows::instance<ContinueWindow>()->isVisible());
    // Declining changes no exam file; the old log and question list stay until a new registration
    // replaces them.
    QCOMPARE(m_directory->read("result.txt"), log);
    QCOMPARE(m_directory->read("control.txt"), examFile({2, 3}));
}

AOS_TEST_MAIN(TestExamSafety)
#include "tst_examsafety.moc"
