#include "control/examfiles.h"
#include "control/resultspasswordwindow.h"
#include "control/resultswindow.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "support/windowdriver.h"
#include "support/workingdirectory.h"

#include <QLineEdit>
#include <QPushButton>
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
    void refusesAWrongCodeAndCloses_data();
    void refusesAWrongCodeAndCloses();
    void staysOpenWhenTheLogIsMissing();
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

void TestResults::refusesAWrongCodeAndCloses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearFirst");

    QTest::newRow("wrong") << "8" << false;
    QTest::newRow("blank after the code") << "7 " << false;
    QTest::newRow("cleared") << "7" << true;
}

void TestResults::refusesAWrongCodeAndCloses()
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
    QVERIFY(!password.isVisible());
    QCOMPARE(password.passwordEdit->text(), QString());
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

AOS_TEST_MAIN(TestResults)
#include "tst_results.moc"
