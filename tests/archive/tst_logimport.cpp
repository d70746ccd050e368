/*
 * Tests the import of a result log the exam wrote into the archive. `writeLog` builds a cp1251 log
 * of a header and three answer blocks. `importOperations` turns that file into archive operations,
 * which `ExamStore::apply` carries out. The stored exam is then compared with the log bytes and
 * with `resultlog::readReport`, which grades a log as the results window does. Each test works
 * inside its own `WorkingDirectory`, so "result.txt" is relative to it.
 */
#include "archive/archivecommand.h"
#include "archive/examstore.h"
#include "archive/logimport.h"
#include "exam/examfiles.h"
#include "exam/resultlog.h"
#include "support/bankfixture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "sampleexam.h"

#include <QTest>
#include <QTextStream>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::cp1251Lines;
using aos::test::numberedRecord;
using aos::test::WorkingDirectory;

namespace {

// A log of three answers as the exam wrote it: right, wrong with two right options, right.
void writeLog(const WorkingDirectory &directory)
{
    // These three header lines give the log's date, the examinee and the position. The 12 March
    // date becomes the exam's start date.
    directory.writeLines("result.txt", {" Дата сдачи  12.03.2026", "Иванов Иван Иванович", "аппаратчик ХВО"});
    examfiles::appendAnswerBlock(answerTo(numberedRecord(1), 2, "9:05:00").logged);
    // Answered with option 1, this question is wrong, and its right options are expected back as
    // "Ответ 2.3" and "Ответ 2.5".
    examfiles::appendAnswerBlock(answerTo(numberedRecord(2, "Basic_Dialog6", 6, "3 5 0"), 1, "9:06:10").logged);
    examfiles::appendAnswerBlock(answerTo(numberedRecord(3), 2, "9:08:30").logged);
}

ExamRecord imported(const QString &fileName)
{
    ExamStore store(archiveLocation());
    // Every operation is built from the file before any is applied; the host name is tagged onto
    // them.
    const QList<ArchiveOperation> operations = importOperations(fileName, "seat-a");
    store.apply(operations);
    // The first operation must be a `BeginExam`, or `std::get` throws. Its exam key is what finds
    // the stored id.
    return *store.readExam(*store.findExam(std::get<BeginExam>(operations.first()).exam));
}

} // namespace

class TestLogImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void archivesAnOldLogAsTheResultsWindowGradesIt();
    void leavesALogCutShortUnfinished();
    void archivesALogOnce();
    void refusesWhatIsNoResultLog_data();
    void refusesWhatIsNoResultLog();
    void undoesALongImportRefusedAtItsEnd();
    void countsALineFeedInsideALineAsTheWindowDoes();
};

void TestLogImport::archivesAnOldLogAsTheResultsWindowGradesIt()
{
    WorkingDirectory directory;
    writeLog(directory);

    const ExamRecord exam = imported("result.txt");
    // The archive must hold enough to write the log again byte for byte.
    QCOMPARE(resultLogBytes(exam.summary.header, exam.answers), directory.read("result.txt"));
    QCOMPARE(exam.answers[1].logged.correct, QStringList({"Ответ 2.3", "Ответ 2.5"}));
    const resultlog::Counts counted = resultlog::readReport("result.txt").counts;
    QCOMPARE(exam.summary.counts.answers, counted.answers);
    QCOMPARE(exam.summary.counts.right, counted.right);
    QCOMPARE(exam.summary.grade, resultlog::formatGrade(counted));
    QVERIFY(exam.summary.imported);
    QVERIFY(exam.summary.finished);
    // The start is the log's date joined with the first answer's time, 9:05.
    QCOMPARE(exam.summary.header.startedAt, QDateTime(QDate(2026, 3, 12), QTime(9, 5)));
    QCOMPARE(exam.summary.endedAt, QDateTime(QDate(2026, 3, 12), QTime(9, 8, 30)));
}

void TestLogImport::leavesALogCutShortUnfinished()
{
    WorkingDirectory directory;
    writeLog(directory);
    QByteArray log = directory.read("result.txt");
    // The block size is taken from a third answer without a time. Cutting half of it off leaves
    // that block broken midway.
    log.chop(examfiles::answerBlockBytes(answerTo(numberedRecord(3), 2).logged).size() / 2);
    directory.write("result.txt", log);

    const ExamRecord exam = imported("result.txt");
    QVERIFY(!exam.summary.finished);
    QCOMPARE(exam.summary.counts.answers, resultlog::readReport("result.txt").counts.answers);
    // The broken block still counts as an answer, as `readReport` counts it, so three answers are
    // stored.
    QCOMPARE(exam.summary.counts.answers, 3LL);
}

void TestLogImport::archivesALogOnce()
{
    WorkingDirectory directory;
    writeLog(directory);
    const qint64 first = imported("result.txt").summary.id;
    // Importing the same file again yields the same id and no second exam.
    QCOMPARE(imported("result.txt").summary.id, first);
    QCOMPARE(ExamStore(archiveLocation()).countExams({}), 1LL);
}

void TestLogImport::refusesWhatIsNoResultLog_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");

    // Empty content means no file is written at all.
    QTest::newRow("missing") << QByteArray() << "File not found";
    QTest::newRow("a staff list") << cp1251Lines({"Иванов Иван", "аппаратчик", "5"}) << "это не протокол экзамена";
    QTest::newRow("blocks out of step with the grading")
        << cp1251Lines({" Дата сдачи  12.03.2026", "Иванов Иван", "аппаратчик", " Время 9:00:00", " Вопрос а",
                        " Ответ был сделан б", " Правильный ответ б", "Верно", QString(40, u'=')})
        << "окно результатов";
}

void TestLogImport::refusesWhatIsNoResultLog()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);

    WorkingDirectory directory;
    if (!content.isEmpty())
        directory.write("result.txt", content);
    const QString text = test::failureOf([] { importOperations("result.txt", "seat-a"); });
    QVERIFY2(text.contains(failure), qPrintable(text));
}

// The command writes a long log while reading it: a refusal found at its very end must
// still leave the archive as it was.
void TestLogImport::undoesALongImportRefusedAtItsEnd()
{
    WorkingDirectory directory;
    directory.writeLines("result.txt", {" Дата сдачи  12.03.2026", "Иванов Иван Иванович", "аппаратчик ХВО"});
    QByteArray log = directory.read("result.txt");
    // The 2500 blocks make the import long, so the refusal of the last block comes only after much
    // has already been written.
    for (int k = 1; k <= 2500; ++k)
        log += examfiles::answerBlockBytes(answerTo(numberedRecord(k), 2, "9:05:00").logged);
    // A mark line without its caption: read as a right answer, graded by the window as wrong.
    log += cp1251Lines(
        {" Время 9:10:00", " Вопрос а", " Ответ был сделан б", " Правильный ответ б", "Верно", QString(40, u'=')});
    directory.write("result.txt", log);

    QString printed;
    QTextStream out(&printed);
    // Both streams write into one string, so the check below sees the message whichever stream
    // carries it.
    QTextStream err(&printed);
    QCOMPARE(runArchiveCommand({"import", "result.txt"}, out, err), 1);
    // `QTextStream` buffers, so the output must be flushed before `printed` is read.
    out.flush();
    QVERIFY2(printed.contains(u"окно результатов"), qPrintable(printed));
    // None of the 2500 earlier answers may stay once the import is refused.
    QCOMPARE(ExamStore(archiveLocation()).countExams({}), 0LL);
}

// A line feed with no carriage return stays inside a line of the log, for the window too.
void TestLogImport::countsALineFeedInsideALineAsTheWindowDoes()
{
    WorkingDirectory directory;
    writeLog(directory);
    QByteArray log = directory.read("result.txt");
    // The search looks for the cp1251 " Вопрос " with the two bytes `cp1251Lines` ends a line with
    // dropped. It starts at offset 60 to skip the header.
    const qsizetype question = log.indexOf(cp1251Lines({" Вопрос "}).chopped(2), 60);
    QVERIFY(question > 0);
    // " Вопрос " is eight single-byte characters, so +10 lands two letters into the question text.
    log.insert(question + 10, '\n'); // two letters into the first question
    directory.write("result.txt", log);

    const ExamRecord exam = imported("result.txt");
    const resultlog::Counts counted = resultlog::readReport("result.txt").counts;
    QCOMPARE(exam.summary.counts.answers, counted.answers);
    QCOMPARE(exam.summary.counts.right, counted.right);
    // The bare line feed is kept inside the question text, not taken as the start of a new line.
    QVERIFY(exam.answers[0].logged.question.contains(u'\n'));
}

AOS_TEST_MAIN(TestLogImport)
#include "tst_logimport.moc"
