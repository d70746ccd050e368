/*
 * Tests reading the result log: counting answer blocks and right answers, the grade line with
 * rounding half up, the cleaned line list of the report, and the error for a missing log. The
 * block helper builds each answer through examfiles::answerBlockLines, so the fixtures match what
 * the exam windows write. A header of three lines precedes the blocks, as startResultLog writes
 * it.
 */
#include "exam/examfiles.h"
#include "exam/resultlog.h"
#include "platform/apperror.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QTest>

using namespace aos;
using aos::test::cp1251Lines;
using aos::test::WorkingDirectory;

namespace {

const QStringList kHeader{" Дата сдачи  12.12.2026", "Иванов Иван Иванович", "аппаратчик ХВО"};

// An answer block as the exam windows write it, split into the lines it reads back as.
QStringList block(bool right, const QStringList &correct = {"Закрыть задвижку"})
{
    // The time ends in the number of correct options, so a two-option block carries 10:15:02. A
    // right answer repeats the first correct option and is graded "Верно"; a wrong one answers
    // "Ничего" and is graded "Ошибка".
    const examfiles::AnswerBlock answer{"10:15:0" + QString::number(correct.size()), "Что делать при росте жёсткости?",
                                        right ? correct.first() : "Ничего", correct, right ? "Верно" : "Ошибка"};
    QStringList lines;
    for (const QString &line : examfiles::answerBlockLines(answer))
        lines << line.split(u'\r');
    return lines;
}

} // namespace

class TestResultLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAnswersAndGrades_data();
    void countsAnswersAndGrades();
    void roundsHalfUp_data();
    void roundsHalfUp();
    void showsEveryNonBlankLineWithoutLeadingBlanks();
    void reportsAMissingLog();
};

void TestResultLog::countsAnswersAndGrades_data()
{
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<qint64>("answers");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<QString>("gradeLine");

    // The grade is 5 × right ÷ answers with two decimals: 2 of 3 gives 3.33, and 2 of 4 gives
    // 2.50.
    QTest::newRow("two of three") << kHeader + block(true) + block(false) + block(true) << 3LL << 2LL
                                  << " Общая оценка 3.33";
    QTest::newRow("all right") << kHeader + block(true) + block(true) << 2LL << 2LL << " Общая оценка 5.00";
    QTest::newRow("none right") << kHeader + block(false) << 1LL << 0LL << " Общая оценка 0.00";
    // An empty line where a block would start ends the count, so the second block is not counted.
    QTest::newRow("empty line ends the count")
        << kHeader + block(true) + QStringList{""} + block(true) << 1LL << 1LL << " Общая оценка 5.00";
    QTest::newRow("blocks with two and three correct options")
        << kHeader + block(false, {"a", "b"}) + block(true) + block(false, {"a", "b", "c"}) + block(true) << 4LL << 2LL
        << " Общая оценка 2.50";
    // Only an exact grade line counts as right: one blank fewer before "Верно" makes the answer
    // wrong.
    QTest::newRow("other spacing is not right")
        << kHeader + block(true).replaceInStrings("Оценка           Верно", "Оценка          Верно") << 1LL << 0LL
        << " Общая оценка 0.00";
    // A block cut to its first three lines at the end still counts as an answer, but not as a
    // right one.
    QTest::newRow("last block cut short counts, not as right")
        << kHeader + block(true) + block(true).mid(0, 3) << 2LL << 1LL << " Общая оценка 2.50";
    // An empty line inside a block is taken as one of its lines, so both blocks count: 2 answers,
    // 1 right.
    QTest::newRow("empty lines inside a block count as lines")
        << kHeader + QStringList{" Время 10:00:00",         "",
                                 " Ответ был сделан a",     " Правильный ответ a",
                                 " Оценка           Верно", "========================================"}
               + block(false)
        << 2LL << 1LL << " Общая оценка 2.50";
    // With no answer, the grade line states that there is no grade instead of dividing by zero.
    QTest::newRow("no answer") << kHeader << 0LL << 0LL
                               << " Общая оценка не выставлена: в протоколе нет ни одного ответа";
}

void TestResultLog::countsAnswersAndGrades()
{
    QFETCH(QStringList, log);
    QFETCH(qint64, answers);
    QFETCH(qint64, right);
    QFETCH(QString, gradeLine);

    WorkingDirectory directory;
    directory.writeLines("result.txt", log);
    // A second read gives the same counts, so reading neither changes the file nor carries state
    // between reads.
    for (int run = 0; run < 2; ++run) { // the same result every time
        const resultlog::Report report = resultlog::readReport("result.txt");
        QCOMPARE(report.counts.answers, answers);
        QCOMPARE(report.counts.right, right);
        QCOMPARE(resultlog::gradeLine(report.counts), gradeLine);
    }
}

void TestResultLog::roundsHalfUp_data()
{
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("answers");
    QTest::addColumn<QString>("grade");

    // 5 × 5 ÷ 8 = 3.125 and 5 × 1 ÷ 8 = 0.625 are exact halves and round up to 3.13 and 0.63. 5 ×
    // 999 ÷ 1000 = 4.995 rounds up to 5.00, and 5 × 4999 ÷ 5000 = 4.999 gives 5.00.
    QTest::newRow("3.125") << 5LL << 8LL << "3.13";
    QTest::newRow("1.666") << 1LL << 3LL << "1.67";
    QTest::newRow("0.625") << 1LL << 8LL << "0.63";
    QTest::newRow("4.995") << 999LL << 1000LL << "5.00";
    QTest::newRow("4.9945") << 1998LL << 2001LL << "4.99";
    QTest::newRow("large") << 4999LL << 5000LL << "5.00";
}

void TestResultLog::roundsHalfUp()
{
    QFETCH(qint64, right);
    QFETCH(qint64, answers);
    QFETCH(QString, grade);
    QCOMPARE(resultlog::formatGrade({answers, right}), grade);
}

void TestResultLog::showsEveryNonBlankLineWithoutLeadingBlanks()
{
    WorkingDirectory directory;
    QByteArray log = cp1251Lines(kHeader + block(true, {"a", "b"}));
    // The tail adds an empty line, a line of blanks, and a line beginning with a tab and a \x01
    // byte. Text after the \x1a byte is left out, since "after the end" is missing from the
    // expected lines.
    log += "\r\n   \r\n\t\x01 tail\x1a after the end";
    directory.write("result.txt", log);

    const QStringList expected{"Дата сдачи  12.12.2026",
                               "Иванов Иван Иванович",
                               "аппаратчик ХВО",
                               "Время 10:15:02",
                               "Вопрос Что делать при росте жёсткости?",
                               "Ответ был сделан a",
                               "Правильный ответ a",
                               "b",
                               "Оценка           Верно",
                               "========================================",
                               "tail"};
    QCOMPARE(resultlog::readReport("result.txt").lines(), expected);
}

void TestResultLog::reportsAMissingLog()
{
    WorkingDirectory directory;
    try {
        // A missing log throws AppError with "File not found" rather than returning an empty
        // report.
        resultlog::readReport("result.txt");
        QFAIL("a missing log was read");
    } catch (const AppError &error) {
        QCOMPARE(error.text(), "File not found");
    }
}

AOS_TEST_MAIN(TestResultLog)
#include "tst_resultlog.moc"
