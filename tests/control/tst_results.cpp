#include "control/resultspasswordwindow.h"
#include "control/resultswindow.h"
#include "exam/examfiles.h"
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
};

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
    QCOMPARE(lines[1], "Дата сдачи  12.12.2026");
    QCOMPARE(lines[4], "Время 10:00:00");
    QCOMPARE(lines[8], "Оценка           Верно");
    QCOMPARE(lines.last(), " Общая оценка 3.33");
    QVERIFY(user.messages.isEmpty());
}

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
    QCOMPARE(user.messages, QStringList{"Неверно! Пробуйте еще!!!"});
    QVERIFY(password.isVisible());
    QCOMPARE(password.passwordEdit->text(), QString());

    // The next try, with the right code, opens the results.
    directory.writeLines("result.txt", {" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик"});
    bool shown = false;
    whenShown("TForm6", [&](QWidget *results) {
        shown = true;
        results->close();
    });
    password.passwordEdit->setText("7");
    QTest::mouseClick(password.enterButton, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(user.messages.size(), 1);
}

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
    for (int k = 0; k < 40; ++k)
        log << examfiles::answerBlockLines({"10:00:00", question, "Закрыть", {"Закрыть"}, k % 4 ? "Верно" : "Ошибка"});
    directory.writeLines("result.txt", log);

    ResultsWindow results;
    results.showReport(resultlog::readReport("result.txt"));
    results.show();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    test::saveScreenshot(&results, "TForm6-long");

    // The grade stands outside the list, in view however far the list is scrolled.
    QCOMPARE(results.gradeLabel->text(), "Общая оценка 3.75");
    QVERIFY(results.gradeLabel->isVisible());

    // The longest line is laid out whole, and the scroll bar reaches its end.
    QListView *view = results.reportView;
    const int row = int(results.shownLines().indexOf(u"Вопрос " + question));
    QVERIFY(row > 0);
    const QModelIndex index = view->model()->index(row, 0);
    const int needed = view->fontMetrics().horizontalAdvance(u"Вопрос " + question);
    QVERIFY2(view->visualRect(index).width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(view->visualRect(index).width()).arg(needed)));
    QScrollBar *sideways = view->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QVERIFY(view->visualRect(index).left() + needed
            <= view->viewport()->width() + view->fontMetrics().averageCharWidth() * 2);
}

AOS_TEST_MAIN(TestResults)
#include "tst_results.moc"
