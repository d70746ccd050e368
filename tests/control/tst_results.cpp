/*
 * Exercises the results side of the program through its real windows. A code window, given the
 * right code, opens the results window, found by the object name TForm6. The results window reads
 * the log file result.txt and shows its lines in a list, with the overall grade in a label beside
 * it. Each test starts in a fresh WorkingDirectory, so result.txt exists only when the test writes
 * it, and a RecordingInteraction whose messages and errors lists collect what the user is told. A
 * whenShown handler must be set before the click that opens TForm6, since it runs as that window
 * appears.
 */
#include "control/resultspasswordwindow.h"
#include "control/resultswindow.h"
#include "exam/examfiles.h"
#include "exam/passmark.h"
#include "exam/resultlog.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace aos;
using aos::test::RecordingInteraction;
using aos::test::whenShown;
using aos::test::WorkingDirectory;

namespace {

// Builds the log lines of one answered question with a fixed time, question, answer and right
// answer; only the mark differs, and the grade tests count blocks marked Верно as right and Ошибка
// as wrong.
QStringList answerBlock(const QString &mark)
{
    return examfiles::answerBlockLines({"10:00:00", "Что делать?", "Закрыть", {"Закрыть"}, mark});
}

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheLogWithTheOverallGrade();
    void refusesAWrongCodeAndLetsTryAgain_data();
    void refusesAWrongCodeAndLetsTryAgain();
    void staysOpenWhenTheLogIsMissing();
    void showsLongLinesWholeAndTheGradeInView();
    void tellsTheRightAnswersAndPassOrFail_data();
    void tellsTheRightAnswersAndPassOrFail();
    void keepsThePassMarkTheInstructorSets();
};

// The log holds three header lines and three answer blocks, two of them right. The shown text is
// expected as 1 title line + 3 header lines + 18 block lines (6 per block) + 1 grade line = 23, so
// lines[4] is the first block's time and lines[8] its mark.
void TestResults::showsTheLogWithTheOverallGrade()
{
    WorkingDirectory directory;
    RecordingInteraction user;
    QStringList log{" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"};
    log << answerBlock("Верно") << answerBlock("Ошибка") << answerBlock("Верно");
    directory.writeLines("result.txt", log);

    ResultsPasswordWindow password;
    password.show();
    QString shownText;
    // Runs twice so that the code window, hidden while the results are open, is shown again and
    // takes the code a second time; each run sets its handler before clicking Enter, and the
    // handler copies the shown lines and closes the results through their own close button.
    for (int run = 0; run < 2; ++run) {
        whenShown("TForm6", [&](QWidget *window) {
            auto *results = static_cast<ResultsWindow *>(window);
            shownText = results->shownLines().join(u'\n');
            QTest::mouseClick(results->closeButton, Qt::LeftButton);
        });
        password.passwordEdit->setText("7");
        QTest::mouseClick(password.enterButton, Qt::LeftButton);
        QVERIFY(!password.isVisible());
        password.show();
    }
    QStringList lines = shownText.split('\n');
    QCOMPARE(lines.size(), 1 + 3 + 18 + 1);
    QCOMPARE(lines.first(), "                           Результаты проверки знаний...");
    // The log's first line starts with a space that is not shown.
    QCOMPARE(lines[1], "Дата сдачи  12.12.2026");
    QCOMPARE(lines[4], "Время 10:00:00");
    QCOMPARE(lines[8], "Оценка           Верно");
    // The grade is 5 × right / answers rounded to two places: 5 × 2 / 3 = 3.333 gives 3.33.
    QCOMPARE(lines.last(), " Общая оценка 3.33");
    // A right code with a readable log tells the user nothing.
    QVERIFY(user.messages.isEmpty());
}

// Three ways to miss the code: another digit, the right digit with a trailing space, which is not
// trimmed away, and the right digit wiped by the clear button before Enter.
void TestResults::refusesAWrongCodeAndLetsTryAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearFirst");

    QTest::newRow("wrong") << "8" << false;
    QTest::newRow("blank after the code") << "7 " << false;
    QTest::newRow("cleared") << "7" << true;
}

void TestResults::refusesAWrongCodeAndLetsTryAgain()
{
    QFETCH(QString, typed);
    QFETCH(bool, clearFirst);

    WorkingDirectory directory;
    RecordingInteraction user;
    ResultsPasswordWindow password;
    password.show();
    password.passwordEdit->setText(typed);
    if (clearFirst)
        QTest::mouseClick(password.clearButton, Qt::LeftButton);
    QTest::mouseClick(password.enterButton, Qt::LeftButton);
    // A wrong code gives exactly this one message, keeps the code window open and empties the
    // field for the next try.
    QCOMPARE(user.messages, QStringList{"Неверно! Пробуйте еще!!!"});
    QVERIFY(password.isVisible());
    QCOMPARE(password.passwordEdit->text(), QString());

    // The next try, with the right code, opens the results.
    directory.writeLines("result.txt", {" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"});
    // The flag shows that the handler ran, that is, the results window really opened after the
    // earlier refusal.
    bool shown = false;
    whenShown("TForm6", [&](QWidget *results) {
        shown = true;
        results->close();
    });
    password.passwordEdit->setText("7");
    QTest::mouseClick(password.enterButton, Qt::LeftButton);
    QVERIFY(shown);
    // Still one message: the right code adds none.
    QCOMPARE(user.messages.size(), 1);
}

// The fresh directory has no result.txt, so the failure comes as an error, not a message, and the
// code window stays up with no results window shown.
void TestResults::staysOpenWhenTheLogIsMissing()
{
    WorkingDirectory directory;
    RecordingInteraction user;
    ResultsPasswordWindow password;
    password.show();
    password.passwordEdit->setText("7");
    QTest::mouseClick(password.enterButton, Qt::LeftButton);
    QCOMPARE(user.errors, QStringList{"File not found"});
    QVERIFY(password.isVisible());
    QVERIFY(!test::shownWindow("TForm6"));
}

void TestResults::showsLongLinesWholeAndTheGradeInView()
{
    WorkingDirectory directory;
    const QString question = QStringLiteral("Какова последовательность операций при регенерации фильтра ").repeated(4)
                             + "конец?";
    QStringList log{" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"};
    // k % 4 is zero for k = 0, 4, …, 36, so 10 blocks are wrong and 30 right, a grade of 5 × 30 /
    // 40 = 3.75; the question, repeated four times, runs to over two hundred characters.
    for (int k = 0; k < 40; ++k)
        log << examfiles::answerBlockLines({"10:00:00", question, "Закрыть", {"Закрыть"}, k % 4 ? "Верно" : "Ошибка"});
    directory.writeLines("result.txt", log);

    ResultsWindow results;
    // The results window is driven directly here, without the code window, from the report that
    // readReport builds out of the log.
    results.showReport(resultlog::readReport("result.txt"));
    results.show();
    // Waits until the window is on screen so that its layout and scroll ranges are worked out
    // before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    test::saveScreenshot(&results, "TForm6-long");

    // The grade stands outside the list, in view however far the list is scrolled.
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 3.75: 30 верных из 40");
    QVERIFY(results.gradeLabel->isVisible());

    // The longest line is laid out whole, and the scroll bar reaches its end.
    QListView *view = results.reportView;
    // The question line is shown as "Вопрос " followed by the question; row 0 is the title, so a
    // match must come later.
    const int row = int(results.shownLines().indexOf(u"Вопрос " + question));
    QVERIFY(row > 0);
    const QModelIndex index = view->model()->index(row, 0);
    const int needed = view->fontMetrics().horizontalAdvance(u"Вопрос " + question);
    // The item must be at least as wide as the text's advance in the view's font, or the line
    // would be cut.
    QVERIFY2(view->visualRect(index).width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(view->visualRect(index).width()).arg(needed)));
    QScrollBar *sideways = view->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    // Scrolled fully right, the line must end within the viewport, allowing two average characters
    // of slack.
    QVERIFY(view->visualRect(index).left() + needed
            <= view->viewport()->width() + view->fontMetrics().averageCharWidth() * 2);
}

// Each row writes `right` blocks marked Верно and the rest Ошибка, optionally a settings file with
// a pass mark, and gives the expected label. Worked values: 1 of 3 gives 1.67 with the singular
// верный, 11 of 12 gives 4.58, 3 of 4 gives 3.75, which meets 3.50, and a mark written with a
// decimal comma, 3,33, is read and met by the shown 3.33.
void TestResults::tellsTheRightAnswersAndPassOrFail_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QByteArray>("settings"); // aos-results.ini; none when empty
    QTest::addColumn<QString>("shown");

    QTest::newRow("no pass mark set") << 2 << 3 << QByteArray() << "Общая оценка 3.33: 2 верных из 3";
    QTest::newRow("one right") << 1 << 3 << QByteArray() << "Общая оценка 1.67: 1 верный из 3";
    QTest::newRow("eleven right") << 11 << 12 << QByteArray() << "Общая оценка 4.58: 11 верных из 12";
    QTest::newRow("passed") << 3 << 4 << QByteArray("pass_mark=3.5\n")
                            << "Общая оценка 3.75: 3 верных из 4; проходной балл 3.50 — сдан";
    // The grade as shown, rounded, is what is held against the mark.
    QTest::newRow("exactly the mark") << 2 << 3 << QByteArray("pass_mark=3,33\n")
                                      << "Общая оценка 3.33: 2 верных из 3; проходной балл 3.33 — сдан";
    // A mark of 4 is shown as 4.00, and the grade of 3.33 falls short of it.
    QTest::newRow("failed") << 2 << 3 << QByteArray("pass_mark=4\n")
                            << "Общая оценка 3.33: 2 верных из 3; проходной балл 4.00 — не сдан";
    // With no answers there is no grade, so the pass mark that is set is not compared at all.
    QTest::newRow("no answer") << 0 << 0 << QByteArray("pass_mark=4\n")
                               << "Общая оценка не выставлена: в протоколе нет ни одного ответа";
}

void TestResults::tellsTheRightAnswersAndPassOrFail()
{
    QFETCH(int, right);
    QFETCH(int, answers);
    QFETCH(QByteArray, settings);
    QFETCH(QString, shown);

    WorkingDirectory directory;
    RecordingInteraction user;
    // Rows with empty settings leave the directory without a settings file, which must show the
    // grade with no pass mark.
    if (!settings.isEmpty())
        directory.write(passmark::kSettingsFile, settings);
    QStringList log{" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"};
    // The first `right` blocks are right, the rest wrong.
    for (int k = 0; k < answers; ++k)
        log << answerBlock(k < right ? "Верно" : "Ошибка");
    directory.writeLines("result.txt", log);

    ResultsWindow results;
    results.showReport(resultlog::readReport("result.txt"));
    QCOMPARE(results.gradeLabel->text(), shown);
    // Neither a missing settings file nor a comma in the mark counts as an error.
    QVERIFY(user.errors.isEmpty());
}

void TestResults::keepsThePassMarkTheInstructorSets()
{
    WorkingDirectory directory;
    RecordingInteraction user;
    directory.writeLines("result.txt", QStringList{" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"}
                                           + answerBlock("Верно") + answerBlock("Ошибка"));
    ResultsWindow results;
    results.showReport(resultlog::readReport("result.txt"));
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 2.50: 1 верный из 2");

    results.setPassMark(300);
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 2.50: 1 верный из 2; проходной балл 3.00 — не сдан");
    QCOMPARE(passmark::read(), 300);
    results.setPassMark(std::nullopt);
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 2.50: 1 верный из 2");

    // A mark spoilt by hand is named, and the grade still shown.
    directory.write(passmark::kSettingsFile, "pass_mark=отлично\n");
    // Reading the report again is what picks up the edited settings file; its single error must
    // name aos-results.ini.
    results.showReport(resultlog::readReport("result.txt"));
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 2.50: 1 верный из 2");
    QCOMPARE(user.errors.size(), 1);
    QVERIFY2(user.errors[0].contains("aos-results.ini"), qPrintable(user.errors[0]));
}

AOS_TEST_MAIN(TestResults)
#include "tst_results.moc"
