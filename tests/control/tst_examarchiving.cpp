/*
 * Checks that every exam is archived as the result log records it, including after a restart, when
 * the log got ahead of the archive, when an exam began before any archive existed, and when the
 * archive or its queue cannot be written. Each test writes the exam files into a fresh test folder
 * set up by init. It then drives the examinee, continue and question-list windows with mouse
 * clicks and reopens the archive to compare its record with result.txt. restartStation stands for
 * a new run, so the archive's writer is built again and must rebuild its state from the files
 * alone.
 */
#include "app/windowset.h"
#include "archive/examstore.h"
#include "control/continuewindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examwindows.h"
#include "exam/examlock.h"
#include "exam/resultlog.h"
#include "exam/staffcategory.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/examfixture.h"
#include "support/examstation.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "training/questionlistwindow.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

namespace {

const QString kName = test::kExamineeName;
const QString kPosition = test::kExamineePosition;

// The fixture record for question k; the tests compare its entries 3 to 6 with the four options
// the archive stored.
QStringList question(int k)
{
    return test::numberedRecord(k);
}

QByteArray examFile(const QList<int> &numbers)
{
    return test::examQuestionFile(numbers);
}

QByteArray header()
{
    return test::resultLogHeader();
}

// What an answer to question k logs, with its time masked.
QByteArray maskedBlock(int k, bool right)
{
    return examfiles::answerBlockBytes(test::sampleAnswer(k, right, QStringLiteral("<t>")));
}

// Puts "<t>" in place of every logged time of the form " Время hh:mm:ss" plus CRLF, so a log
// written at run time can be compared byte for byte with maskedBlock. The bytes are decoded from
// cp1251 first so the pattern can match the Cyrillic word, then encoded back.
QByteArray masked(const QByteArray &log)
{
    QString text = cp1251::decode(log);
    text.replace(QRegularExpression(" Время \\d\\d:\\d\\d:\\d\\d\r\n"), " Время <t>\r\n");
    return cp1251::encode(text);
}

// MustExist makes a call before anything was archived fail inside the store rather than create an
// empty archive; at most 100 exams are listed.
QList<archive::ExamSummary> archivedExams()
{
    const archive::ExamStore store(archive::archiveLocation(), archive::OpenMode::MustExist);
    return store.listExams({}, 100);
}

// The result of readExam is dereferenced unchecked, so callers pass only an id taken from
// archivedExams.
archive::ExamRecord archivedExam(qint64 id)
{
    const archive::ExamStore store(archive::archiveLocation(), archive::OpenMode::MustExist);
    return *store.readExam(id);
}

} // namespace

class TestExamArchiving : public aos::test::ExamStationTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void archivesTheWholeExamAsTheLogHoldsIt();
    void keepsAnInterruptedExamUnfinishedAndGoesOnWithIt();
    void continuesAnExamTheArchiveNeverSaw();
    void takesAnswersTheArchiveMissedFromTheLog();
    void anUnusableArchiveIsToldOnceAndTheExamGoesOn_data();
    void anUnusableArchiveIsToldOnceAndTheExamGoesOn();
    void writesLostToArchiveAndQueueAreNamedAndMadeGoodLater();

private:
    // Registers the examinee in the examinee window for the questions of the exam file.
    void registerExaminee(qint64 questions);
    // Shows the list with the questions left and answers the first with `option`.
    void answerFirst(int option);
    // Restarts the station, enters the password and accepts the single question asked, the offer
    // to continue, so the continue window must be showing afterwards.
    void continueAfterBreak();
};

void TestExamArchiving::init()
{
    setUpStation(test::fourOptionExamWindows());
}

void TestExamArchiving::cleanup()
{
    tearDownStation();
}

void TestExamArchiving::registerExaminee(qint64 questions)
{
    // A QVERIFY failing in this helper returns only from the helper; the calling test is marked
    // failed but keeps running.
    ExamineeWindow examinee;
    examinee.setExam(operatingRules(QLatin1StringView("head")), QLatin1StringView("head"));
    examinee.setQuestionCount(questions);
    examinee.showStaff({{kName, kPosition, "7"}});
    examinee.show();
    // Column 1 of the only staff row is selected; continue then registers that person for the exam
    // file already in the folder.
    examinee.staffGrid->setCurrentCell(0, 1);
    QTest::mouseClick(examinee.continueButton, Qt::LeftButton);
    QVERIFY(examinee.hasRegistered());
}

void TestExamArchiving::answerFirst(int option)
{
    // Cell (1, 1) is always the first question still left, so calls in a row answer the exam
    // file's questions in order, 1 then 2 then 3 for {1, 2, 3}.
    auto *list = windows::instance<QuestionListWindow>();
    QTest::mouseClick(windows::instance<ContinueWindow>()->continueButton, Qt::LeftButton);
    list->selectCell(1, 1);
    QTest::mouseClick(list->answerButton, Qt::LeftButton);
    auto *window = windows::instance<FourOptionExamWindow>();
    QVERIFY(window->isVisible());
    // `option` counts from 1 and the boxes from 0; the click at (5, 5) lands inside the box.
    QTest::mouseClick(window->optionBoxes()[option - 1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(window->answerButton, Qt::LeftButton);
}

void TestExamArchiving::continueAfterBreak()
{
    // A new run, as after a power cut: the windows and the archive's writer are made anew.
    restartStation();
    // One queued "yes" for the offer to continue the broken exam.
    m_user->answers = {true};
    auto *password = windows::instance<ExamPasswordWindow>();
    password->show();
    password->passwordEdit->setText("7");
    QTest::mouseClick(password->enterButton, Qt::LeftButton);
    QVERIFY(windows::instance<ContinueWindow>()->isVisible());
}

// Questions 1, 2 and 3 get options 2, 1 and 2; the end request arrives once the last question is
// answered.
void TestExamArchiving::archivesTheWholeExamAsTheLogHoldsIt()
{
    m_directory->write("control.txt", examFile({1, 2, 3}));
    registerExaminee(3);
    answerFirst(2);
    answerFirst(1);
    answerFirst(2);
    QTRY_COMPARE(m_user->endRequests, 1);
    QCOMPARE(m_user->messages, {ContinueWindow::examOverText(3)});

    const QList<archive::ExamSummary> exams = archivedExams();
    QCOMPARE(exams.size(), 1);
    const archive::ExamRecord exam = archivedExam(exams[0].id);
    const archive::ExamHeader &examHeader = exam.summary.header;
    QCOMPARE(examHeader.examinee, kName);
    QCOMPARE(examHeader.position, kPosition);
    QCOMPARE(examHeader.staffCategory, "head");
    QCOMPARE(examHeader.ruleSet, operatingRules(QLatin1StringView("head")).name);
    QVERIFY(exam.summary.finished);

    // The archive must be able to rebuild result.txt byte for byte from its header and answers
    // alone.
    QCOMPARE(archive::resultLogBytes(examHeader, exam.answers), m_directory->read("result.txt"));
    const resultlog::Counts counts = resultlog::readReport("result.txt").counts;
    QCOMPARE(exam.summary.counts.answers, 3);
    QCOMPARE(exam.summary.counts.right, counts.right);
    QCOMPARE(exam.summary.grade, resultlog::formatGrade(counts));
    // The options as the examinee saw them, not only the answer given.
    for (const archive::ArchivedAnswer &answer : exam.answers) {
        // The question number is read from the last character of the logged question text, which
        // is enough for the single-digit numbers used here.
        const int k = answer.logged.question.back().digitValue();
        QCOMPARE(answer.options, question(k).mid(3, 4));
        QCOMPARE(answer.optionContent, SlotContent::OptionText);
    }
}

// One answer, then a restart: the archive must show the exam unfinished with one answer and, after
// two more answers, still hold only that one exam, now finished.
void TestExamArchiving::keepsAnInterruptedExamUnfinishedAndGoesOnWithIt()
{
    m_directory->write("control.txt", examFile({1, 2, 3}));
    registerExaminee(3);
    answerFirst(2);
    continueAfterBreak();
    {
        const QList<archive::ExamSummary> exams = archivedExams();
        QCOMPARE(exams.size(), 1);
        QVERIFY(!exams[0].finished);
        QCOMPARE(exams[0].counts.answers, 1);
    }

    answerFirst(2);
    answerFirst(1);
    QTRY_COMPARE(m_user->endRequests, 1);
    const QList<archive::ExamSummary> exams = archivedExams();
    QCOMPARE(exams.size(), 1);
    QVERIFY(exams[0].finished);
    const archive::ExamRecord exam = archivedExam(exams[0].id);
    QCOMPARE(archive::resultLogBytes(exam.summary.header, exam.answers), m_directory->read("result.txt"));
    QCOMPARE(exam.summary.header.staffCategory, "head");
}

void TestExamArchiving::continuesAnExamTheArchiveNeverSaw()
{
    // Begun before the archive came: the answers of the log come in first, without options.
    m_directory->write("control.txt", examFile({3}));
    // surname.txt, the log with two answers and the registration mark make up an exam broken off
    // with only question 3 left.
    m_directory->write("surname.txt", cp1251Lines({kName}));
    const auto block = [](int k, bool right) { return examfiles::answerBlockBytes(test::sampleAnswer(k, right)); };
    m_directory->write("result.txt", header() + block(1, true) + block(2, false));
    test::markRegistered(kName);
    continueAfterBreak();
    answerFirst(2);
    QTRY_COMPARE(m_user->endRequests, 1);

    const QList<archive::ExamSummary> exams = archivedExams();
    QCOMPARE(exams.size(), 1);
    QVERIFY(exams[0].finished);
    const archive::ExamRecord exam = archivedExam(exams[0].id);
    // Two answers taken from the log plus the one given now; two right of three gives the grade
    // "3.33".
    QCOMPARE(exam.answers.size(), 3);
    QCOMPARE(archive::resultLogBytes(exam.summary.header, exam.answers), m_directory->read("result.txt"));
    QCOMPARE(exam.summary.grade, "3.33");
}

void TestExamArchiving::takesAnswersTheArchiveMissedFromTheLog()
{
    // The run broke off after the log got the second answer and before the archive did.
    m_directory->write("control.txt", examFile({1, 2, 3}));
    registerExaminee(3);
    answerFirst(2);
    // The block for question 2 goes straight into the log, so the log is one answer ahead of the
    // archive while control.txt still lists question 2.
    const QByteArray missed = examfiles::answerBlockBytes(test::sampleAnswer(2, false));
    m_directory->write("result.txt", m_directory->read("result.txt") + missed);
    continueAfterBreak();
    // On restart the archive takes the second answer from the log, and one more answer then ends
    // the exam, so the logged question is not asked again.
    QCOMPARE(archivedExams().value(0).counts.answers, 2);

    answerFirst(2);
    QTRY_COMPARE(m_user->endRequests, 1);
    const QList<archive::ExamSummary> exams = archivedExams();
    QCOMPARE(exams.size(), 1);
    const archive::ExamRecord exam = archivedExam(exams[0].id);
    QCOMPARE(exam.answers.size(), 3);
    QCOMPARE(archive::resultLogBytes(exam.summary.header, exam.answers), m_directory->read("result.txt"));
}

void TestExamArchiving::anUnusableArchiveIsToldOnceAndTheExamGoesOn_data()
{
    // The two ways the archive file is made unusable: held by a second connection, or not a
    // database at all.
    QTest::addColumn<bool>("locked");
    QTest::newRow("locked by another program") << true;
    QTest::newRow("damaged file") << false;
}

void TestExamArchiving::anUnusableArchiveIsToldOnceAndTheExamGoesOn()
{
    QFETCH(bool, locked);
    const QString file = m_directory->path() + "/aos-archive.sqlite";
    QSqlDatabase holder;
    if (locked) {
        // A second connection under its own name opens the same file, creates a table so the file
        // is a real database, and holds an exclusive transaction for as long as it stays open.
        holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(file);
        QVERIFY(holder.open());
        QSqlQuery(holder).exec("CREATE TABLE other (x)");
        QVERIFY(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
    } else {
        // A file of one repeated byte, which SQLite cannot open as a database.
        m_directory->write("aos-archive.sqlite", QByteArray(8192, '\x5a'));
    }
    // Kept so the end of the test can show that the damaged file was left as it was.
    const QByteArray damaged = locked ? QByteArray() : m_directory->read("aos-archive.sqlite");

    m_directory->write("control.txt", examFile({1, 2}));
    registerExaminee(2);
    answerFirst(2);
    answerFirst(1);
    QTRY_COMPARE(m_user->endRequests, 1);

    // removeOne also proves the end message came; exactly one other message must be left, so the
    // broken archive is reported once and not at each answer.
    QVERIFY(m_user->messages.removeOne(ContinueWindow::examOverText(2)));
    QCOMPARE(m_user->messages.size(), 1);
    QVERIFY2(m_user->messages[0].contains("Экзамен продолжается"), qPrintable(m_user->messages[0]));
    // No error: the exam was never stopped, and the log below still holds both answers in full.
    QVERIFY(m_user->errors.isEmpty());
    QCOMPARE(masked(m_directory->read("result.txt")), header() + maskedBlock(1, true) + maskedBlock(2, false));
    // The queue file receives the writes the archive could not take.
    QVERIFY(m_directory->exists("aos-archive-queue.jsonl"));
    if (locked) {
        holder.close();
        // The handle is dropped before removeDatabase, as Qt warns about removing a connection
        // still in use.
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    } else {
        QCOMPARE(m_directory->read("aos-archive.sqlite"), damaged);
    }
}

void TestExamArchiving::writesLostToArchiveAndQueueAreNamedAndMadeGoodLater()
{
    // The archive is held by another program, and the queue file cannot be written either.
    const QString file = m_directory->path() + "/aos-archive.sqlite";
    {
        // The handle goes out of scope at the closing brace, but the named connection stays
        // registered and open, and with it the exclusive lock, until it is closed and removed
        // further down.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(file);
        QVERIFY(holder.open());
        QSqlQuery(holder).exec("CREATE TABLE other (x)");
        QVERIFY(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
    }
    // A folder under the queue file's name, so the queue cannot be created as a file.
    QVERIFY(QDir(m_directory->path()).mkdir("aos-archive-queue.jsonl"));

    m_directory->write("control.txt", examFile({1, 2}));
    registerExaminee(2);
    answerFirst(2);
    answerFirst(1);
    QTRY_COMPARE(m_user->endRequests, 1);

    // Told plainly that the writes live in memory only, then, at the end, what is lost.
    QVERIFY(m_user->messages.removeOne(ContinueWindow::examOverText(2)));
    // Exactly two messages besides the end: the warning that writes are kept in memory only, then
    // the warning that names result.txt as the source of what would be lost.
    QCOMPARE(m_user->messages.size(), 2);
    QVERIFY2(m_user->messages[0].contains("только в памяти"), qPrintable(m_user->messages[0]));
    QVERIFY2(m_user->messages[1].contains("будут потеряны") && m_user->messages[1].contains("result.txt"),
             qPrintable(m_user->messages[1]));
    // The registration file stays while the exam is not archived; the restart below imports the
    // exam from the log and must remove it.
    QVERIFY(m_directory->exists("aos-exam-registration.json"));

    // Once the archive is free again, the next start takes the exam from the log.
    QSqlDatabase::database("holder").close();
    QSqlDatabase::removeDatabase("holder");
    QVERIFY(QDir(m_directory->path()).rmdir("aos-archive-queue.jsonl"));
    restartStation();
    const QList<archive::ExamSummary> exams = archivedExams();
    QCOMPARE(exams.size(), 1);
    QVERIFY(exams[0].finished);
    QCOMPARE(exams[0].counts.answers, 2);
    QCOMPARE(exams[0].header.ruleSet, operatingRules(QLatin1StringView("head")).name);
    QVERIFY(!m_directory->exists("aos-exam-registration.json"));
}

AOS_TEST_MAIN(TestExamArchiving)
#include "tst_examarchiving.moc"
