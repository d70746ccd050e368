/*
 * Tests the functions that read and write the exam's text files: staff lists, the exam question
 * file control.txt drawn from a bank, the result log and the examinee file, plus detection of a
 * registered or interrupted exam. Each test runs in a fresh WorkingDirectory, writes fixture files
 * as CP1251 lines ending in CRLF, calls one function and compares the resulting bytes exactly.
 * InjectedFault makes a chosen file-system call fail with a given errno, which shows that a failed
 * replacement keeps the old file. failureOf runs a call and returns the text of the error it
 * threw, or an empty string.
 */
#include "exam/examfiles.h"
#include "exam/interruptedexam.h"
#include "exam/registeredexam.h"
#include "platform/apperror.h"
#include "support/bankfixture.h"
#include "support/examfixture.h"
#include "support/faultinjection.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QTest>

#include <limits>

using namespace aos;
using namespace aos::examfiles;
using aos::test::cp1251Lines;
using aos::test::failureOf;
using aos::test::WorkingDirectory;

namespace {

// Builds the lines of a bank or exam file: a count line with the given number, then the numbered
// records. The count is passed on its own, so a test can make it differ from the records, as in
// file(4, {3, 2}).
QStringList file(int count, const QList<int> &records)
{
    return test::bankLines(QString::number(count), test::numberedRecords(records));
}
// The rename that puts a replacement in place: the fourth call of a replacement.
constexpr int kRenameStep = 3;

} // namespace

class TestExamFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewDrawEndsTheRegisteredExam();
    void readsStaffListsUpToAnEmptyName_data();
    void readsStaffListsUpToAnEmptyName();
    void savesStaffListsWithAClosingEmptyPerson();
    void keepsTheOldStaffListWhenTheReplaceFails();
    void copiesDrawnRecordsVerbatimInDrawOrder();
    void leavesTheExamFileAloneWhenTheBankIsMissing();
    void removesAnsweredQuestions_data();
    void removesAnsweredQuestions();
    void removingTheLastQuestionLeavesZero();
    void keepsTheExamFileWhenTheReplaceFails();
    void startsTheResultLogAndTheExamineeFile();
    void appendsAnswerBlocks_data();
    void appendsAnswerBlocks();
    void refusesToAppendToAMissingLog();
};

void TestExamFiles::aNewDrawEndsTheRegisteredExam()
{
    // Иванов's exam broke off after an answer, one question left: it may be continued ...
    WorkingDirectory directory;
    directory.write("control.txt", test::examQuestionFile({2}));
    directory.write("surname.txt", cp1251Lines({"Иванов Иван"}));
    directory.write("result.txt", test::resultLogHeader("Иванов Иван") + answerBlockBytes(test::sampleAnswer(1, true)));
    // A control file with one question, a result log with one answer block and a registration
    // together make findInterruptedExam report an exam that can be continued.
    test::markRegistered("Иванов Иван");
    QVERIFY(findInterruptedExam());

    // ... until the instructor declines and draws anew: the new draw, registered by nobody
    // (its examinee window closed), is never offered as Иванов's exam.
    directory.writeLines("bou.txt", test::bankLines({test::numberedRecord(1), test::numberedRecord(2)}));
    // Drawing anew replaces control.txt from a two-record bank. Afterwards neither the interrupted
    // exam nor the registration is reported, so a draw alone clears both.
    createExamQuestions("bou.txt", {1, 2});
    QVERIFY(!findInterruptedExam());
    QVERIFY(!readRegisteredExam());
}

void TestExamFiles::readsStaffListsUpToAnEmptyName_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");

    // A staff list is read in groups of three lines: name, position and a number. Reading stops at
    // the first group whose name is empty, so Сидоров after the empty name is never read. A lone
    // name line with no further lines still yields one person.
    QTest::newRow("two persons and the closing group")
        << cp1251Lines({"Иванов Иван Иванович", "аппаратчик", "5", "Петров Пётр", "мастер", "12", "", "", ""})
        << QStringList{"Иванов Иван Иванович", "Петров Пётр"};
    QTest::newRow("no closing group") << cp1251Lines({"Иванов", "аппаратчик", "5"}) << QStringList{"Иванов"};
    QTest::newRow("empty name in the middle")
        << cp1251Lines({"Иванов", "аппаратчик", "5", "", "x", "y", "Сидоров", "мастер", "3"}) << QStringList{"Иванов"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("first line empty") << cp1251Lines({"", "Иванов"}) << QStringList{};
    QTest::newRow("person cut short") << cp1251Lines({"Иванов"}) << QStringList{"Иванов"};
}

void TestExamFiles::readsStaffListsUpToAnEmptyName()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);

    WorkingDirectory directory;
    directory.write("xvo2_surname.txt", content);
    QStringList read;
    // The file written above shows that staffListFile(u"xvo2") names xvo2_surname.txt.
    for (const Person &person : loadStaffList(staffListFile(u"xvo2")))
        read << person.name;
    QCOMPARE(read, names);
}

void TestExamFiles::savesStaffListsWithAClosingEmptyPerson()
{
    WorkingDirectory directory;
    directory.writeLines("engineer_surname.txt", {"Старый", "список", "1", "", "", ""});

    // The third row is an empty Person. Saving stops at it, so "Лишний" is dropped, and the empty
    // row is written as the three closing empty lines.
    const QList<Person> grid{
        {"Иванов Иван", "аппаратчик", "5"}, {"Петров Пётр", "мастер", "12"}, {}, {"Лишний", "", ""}};
    saveStaffList(staffListFile(u"engineer"), grid);
    QCOMPARE(directory.read("engineer_surname.txt"),
             cp1251Lines({"Иванов Иван", "аппаратчик", "5", "Петров Пётр", "мастер", "12", "", "", ""}));

    // Without an empty row the closing group is added.
    saveStaffList(staffListFile(u"engineer"), {{"Сидоров", "инженер", "2"}});
    QCOMPARE(directory.read("engineer_surname.txt"), cp1251Lines({"Сидоров", "инженер", "2", "", "", ""}));
    QCOMPARE(loadStaffList("engineer_surname.txt"), (QList<Person>{{"Сидоров", "инженер", "2"}}));

    // Names outside the code page are written, not lost.
    saveStaffList(staffListFile(u"engineer"), {{"Ødegård", "", ""}});
    // Characters outside CP1251 are written as '?', so "Ødegård" becomes "?deg?rd" and the name
    // line is kept.
    QCOMPARE(directory.read("engineer_surname.txt"), cp1251Lines({"?deg?rd", "", "", "", "", ""}));
}

void TestExamFiles::keepsTheOldStaffListWhenTheReplaceFails()
{
    WorkingDirectory directory;
    const QByteArray old = cp1251Lines({"Иванов", "аппаратчик", "5", "", "", ""});
    directory.write("bou_surname.txt", old);
    // The first call, the second call and the rename of the replacement each fail with EACCES.
    // Every time the error reads "File access denied", and afterwards the old content is intact
    // and no temporary file is left beside it.
    for (const int step : {0, 1, kRenameStep}) {
        test::InjectedFault fault(step, EACCES);
        QCOMPARE(failureOf([] { saveStaffList("bou_surname.txt", {{"Петров", "", ""}}); }), "File access denied");
    }
    QCOMPARE(directory.read("bou_surname.txt"), old);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{"bou_surname.txt"});
}

void TestExamFiles::copiesDrawnRecordsVerbatimInDrawOrder()
{
    WorkingDirectory directory;
    QByteArray bank = cp1251Lines(file(3, {1, 2, 3}));
    // One record line of the bank is given a bare CR ending. The expected output is built with
    // CRLF throughout, yet the whole file must match, so that record is copied as its bytes stand.
    bank.replace("\xce\xf2\xe2\xe5\xf2 2.2\r\n", "\xce\xf2\xe2\xe5\xf2 2.2\r"); // a bare CR line end
    directory.write("bou.txt", bank);
    directory.write("control.txt", "old exam\r\n");

    // The four places give a count line of 4. Records 3 and 2 are copied in draw order, not
    // sorted. Places 5 and the largest qint64 lie past the three-record bank.
    createExamQuestions("bou.txt", {3, 2, 5, std::numeric_limits<qint64>::max()});
    QStringList expected = file(4, {3, 2});
    // Places 5 and the last a count line can promise lie past the end of the bank.
    expected << QStringList(22, QString());
    QCOMPARE(directory.read("control.txt"), cp1251Lines(expected));

    // With no places drawn, the exam file holds only the count line "0".
    createExamQuestions("bou.txt", {});
    QCOMPARE(directory.read("control.txt"), QByteArray("0\r\n"));
}

void TestExamFiles::leavesTheExamFileAloneWhenTheBankIsMissing()
{
    WorkingDirectory directory;
    directory.write("control.txt", "1\r\nold\r\n");
    // With a missing bank the call fails with "File not found" and control.txt keeps its bytes, so
    // the bank is opened before the exam file is touched.
    QCOMPARE(failureOf([] { createExamQuestions("pred.txt", {1}); }), "File not found");
    QCOMPARE(directory.read("control.txt"), QByteArray("1\r\nold\r\n"));
}

void TestExamFiles::removesAnsweredQuestions_data()
{
    QTest::addColumn<qint64>("place");
    QTest::addColumn<QList<int>>("left");

    // Places count from 1: removing place 1 of records {4, 7, 9} leaves {7, 9}, and removing place
    // 3 leaves {4, 7}.
    QTest::newRow("first") << 1LL << QList<int>{7, 9};
    QTest::newRow("middle") << 2LL << QList<int>{4, 9};
    QTest::newRow("last") << 3LL << QList<int>{4, 7};
}

void TestExamFiles::removesAnsweredQuestions()
{
    QFETCH(qint64, place);
    QFETCH(QList<int>, left);

    WorkingDirectory directory;
    QStringList exam = file(3, {4, 7, 9});
    exam << "trailing line, never read";
    directory.writeLines("control.txt", exam);

    // remainingCount follows the count line: 3 before the removal, 2 after it.
    QCOMPARE(remainingCount(), 3);
    removeExamQuestion(place);
    QCOMPARE(directory.read("control.txt"), cp1251Lines(file(2, left)));
    QCOMPARE(remainingCount(), 2);

    // A place outside the records changes nothing.
    removeExamQuestion(3);
    removeExamQuestion(0);
    // With two records left, place 3 is past the end and place 0 lies before the first, so the
    // file stays as it was after the removal.
    QCOMPARE(directory.read("control.txt"), cp1251Lines(file(2, left)));
}

void TestExamFiles::removingTheLastQuestionLeavesZero()
{
    WorkingDirectory directory;
    directory.writeLines("control.txt", file(1, {5}));
    // Removing the only question rewrites the file to the bare count line "0", and examQuestions
    // then yields no question texts.
    removeExamQuestion(1);
    QCOMPARE(directory.read("control.txt"), QByteArray("0\r\n"));
    QCOMPARE(examQuestions().questionTexts().texts, QStringList());
}

void TestExamFiles::keepsTheExamFileWhenTheReplaceFails()
{
    WorkingDirectory directory;
    const QByteArray exam = cp1251Lines(file(2, {1, 2}));
    directory.write("control.txt", exam);
    directory.writeLines("bou.txt", file(2, {1, 2}));
    {
        // The rename that puts the shortened file in place fails. The error reads "File access
        // denied" and control.txt keeps the original bytes.
        test::InjectedFault fault(kRenameStep, EACCES);
        QCOMPARE(failureOf([] { removeExamQuestion(1); }), "File access denied");
    }
    QCOMPARE(directory.read("control.txt"), exam);

    // Creating the exam file reports the failure as the abandoned registration's error.
    test::InjectedFault fault(kRenameStep, EACCES);
    QCOMPARE(failureOf([] { createExamQuestions("bou.txt", {2}); }), "File access denied");
    QCOMPARE(directory.read("control.txt"), exam);
}

void TestExamFiles::startsTheResultLogAndTheExamineeFile()
{
    // The default locale is set to Russian only while writing, and it is restored before the
    // comparisons. A failing QCOMPARE returns at once, so restoring it afterwards could leave
    // Russian as the default.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    WorkingDirectory directory;
    // startResultLog replaces any earlier log rather than appending to it, since only the three
    // new lines are expected.
    directory.write("result.txt", "blocks of the previous exam\r\n");

    startResultLog("Иванов Иван Иванович", "аппаратчик ХВО");
    writeExamineeName("Иванов Иван Иванович");
    QLocale::setDefault(previous);

    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QCOMPARE(directory.read("result.txt"),
             cp1251Lines({" Дата сдачи  " + today, "Иванов Иван Иванович", "аппаратчик ХВО"}));
    QCOMPARE(directory.read("surname.txt"), cp1251Lines({"Иванов Иван Иванович"}));
}

void TestExamFiles::appendsAnswerBlocks_data()
{
    QTest::addColumn<QStringList>("correct");
    QTest::addColumn<QString>("correctLine");

    // Several correct options are joined by a bare CR, and each further option is padded with
    // spaces so that it sits under the first one.
    QTest::newRow("one correct option") << QStringList{"Закрыть задвижку"} << " Правильный ответ Закрыть задвижку";
    QTest::newRow("two correct options") << QStringList{"Закрыть", "Открыть"}
                                         << " Правильный ответ Закрыть\r                  Открыть";
    QTest::newRow("three correct options")
        << QStringList{"a", "b", "c"} << " Правильный ответ a\r                  b\r                  c";
}

void TestExamFiles::appendsAnswerBlocks()
{
    QFETCH(QStringList, correct);
    QFETCH(QString, correctLine);

    WorkingDirectory directory;
    directory.write("result.txt", "header\r\n");
    // The block's fields give, in order, the time, the question, the given answer (empty here,
    // which leaves a trailing blank after "сделан"), the correct options and the grade. The block
    // is appended after the existing header and ends with a line of forty '='.
    appendAnswerBlock({"10:15:00", "Что делать?", "", correct, "Ошибка"});
    QCOMPARE(directory.read("result.txt"),
             "header\r\n"
                 + cp1251Lines({" Время 10:15:00", " Вопрос Что делать?", " Ответ был сделан ", correctLine,
                                " Оценка           Ошибка", "========================================"}));
}

void TestExamFiles::refusesToAppendToAMissingLog()
{
    WorkingDirectory directory;
    // Appending needs an existing log: the call fails with "File not found" and creates no
    // result.txt.
    QCOMPARE(failureOf([] { appendAnswerBlock({"10:15:00", "q", "a", {"a"}, "Верно"}); }), "File not found");
    QVERIFY(!directory.exists("result.txt"));
}

AOS_TEST_MAIN(TestExamFiles)
#include "tst_examfiles.moc"
