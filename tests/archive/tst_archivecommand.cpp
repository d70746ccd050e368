/*
 * Drives the archive command-line front end in-process through runArchiveCommand and catches what
 * it prints in buffers. Each test works in a fresh WorkingDirectory and fills the SQLite archive
 * there directly through ExamStore. It then checks the exit status, standard output and error text
 * of import, export (CSV or PDF) and verify. In these tests status 0 means success, 1 that the
 * command ran but something failed or was found wrong, and 2 a usage error or a missing archive.
 */
#include "archive/archivecommand.h"
#include "archive/examstore.h"
#include "exam/examfiles.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "sampleexam.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

using namespace aos;
using namespace aos::archive;
using aos::test::answerTo;
using aos::test::numberedRecord;
using aos::test::WorkingDirectory;

namespace {

struct Outcome
{
    int status = 0;
    // Kept as raw bytes, so the CSV byte-order mark and the PDF data can be checked exactly as
    // written.
    QByteArray out;
    QString err;
};

Outcome runCommand(const QStringList &arguments)
{
    Outcome outcome;
    QString err;
    QTextStream outStream(&outcome.out);
    QTextStream errStream(&err);
    outcome.status = runArchiveCommand(arguments, outStream, errStream);
    // The streams buffer their text, so they are flushed before their targets are read.
    outStream.flush();
    errStream.flush();
    outcome.err = err;
    return outcome;
}

// Stores one exam at seat seat-a on `day`: begun at 9:00, one answer (option 2 of question 1) at
// 9:05, finished at 9:10, with its log date in dd.MM.yyyy form.
void archiveExam(ExamStore &store, const QString &examinee, const QDate &day)
{
    const QUuid exam = QUuid::createUuid();
    ExamHeader header = test::examHeader(examinee, QDateTime(day, QTime(9, 0)));
    header.host = QStringLiteral("seat-a");
    header.logDate = day.toString(u"dd.MM.yyyy");
    store.apply(BeginExam{exam, header});
    ArchivedAnswer answer = answerTo(numberedRecord(1), 2);
    answer.answeredAt = QDateTime(day, QTime(9, 5));
    store.apply(RecordAnswer{exam, QUuid::createUuid(), answer});
    store.apply(FinishExam{exam, QDateTime(day, QTime(9, 10))});
}

} // namespace

class TestArchiveCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void explainsItselfInRussian();
    void refusesWrongUse_data();
    void refusesWrongUse();
    void importsLogsAndTellsWhatBecameOfEach();
    void exportsCsvWithCyrillicIntact_data();
    void exportsCsvWithCyrillicIntact();
    void writesTheCsvToAFile();
    void writesFormulaLikeCellsAsText_data();
    void writesFormulaLikeCellsAsText();
    void boundsWhatAProtocolPrintsOfOneAnswer();
    void exportsProtocolsAsPdf();
    void verifyFailsWhenAChainBreaks();
    void readsOnlyAnArchiveThatExists();
};

void TestArchiveCommand::explainsItselfInRussian()
{
    const Outcome outcome = runCommand({"--help"});
    QCOMPARE(outcome.status, 0);
    const QString help = QString::fromUtf8(outcome.out.constData());
    // Besides usage and the commands, the help must name the settings file, the PGPASSWORD
    // variable and the organisation key.
    for (const char *part : {"Использование", "import ФАЙЛ", "export --csv", "export --pdf", "verify",
                             "aos-archive.ini", "PGPASSWORD", "organisation"})
        QVERIFY2(help.contains(QString::fromUtf8(part)), part);
}

void TestArchiveCommand::refusesWrongUse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no command") << QStringList{} << "не указана команда";
    QTest::newRow("unknown command") << QStringList{"list"} << "неизвестная команда list";
    QTest::newRow("import without a file") << QStringList{"import"} << "не указано ни одного протокола";
    QTest::newRow("export without a form") << QStringList{"export"} << "не указан вид вывода";
    QTest::newRow("export in two forms") << QStringList{"export", "--csv", "--pdf"} << "что-то одно";
    QTest::newRow("option without its value") << QStringList{"export", "--csv", "--from"} << "не указано значение";
    QTest::newRow("not a date") << QStringList{"export", "--csv", "--from", "вчера"} << "не дата: вчера";
    QTest::newRow("unknown option") << QStringList{"export", "--csv", "--all"} << "неизвестный параметр --all";
    QTest::newRow("verify with an unknown option") << QStringList{"verify", "x"} << "неизвестный параметр x";
}

void TestArchiveCommand::refusesWrongUse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // A fresh directory keeps any archive from elsewhere out of these runs.
    WorkingDirectory directory;
    const Outcome outcome = runCommand(arguments);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
}

void TestArchiveCommand::importsLogsAndTellsWhatBecameOfEach()
{
    WorkingDirectory directory;
    // An old-style log: header lines, then one answer block in the exam's own byte form. staff.txt
    // has neither.
    directory.writeLines("old.txt", {" Дата сдачи  12.03.2026", "Иванов Иван Иванович", "аппаратчик ХВО"});
    examfiles::AnswerBlock block = answerTo(numberedRecord(1), 2, "9:05:00").logged;
    directory.write("old.txt", directory.read("old.txt") + examfiles::answerBlockBytes(block));
    directory.writeLines("staff.txt", {"Иванов Иван", "аппаратчик", "5"});

    Outcome outcome = runCommand({"import", "old.txt", "staff.txt"});
    // Status 1 with one of the two files refused, even though the other was added.
    QCOMPARE(outcome.status, 1);
    const QString out = QString::fromUtf8(outcome.out.constData());
    QVERIFY2(out.contains(u"old.txt: добавлен в архив, экзамен № 1 (Иванов Иван Иванович, ответов 1, оценка 5.00)"),
             qPrintable(out));
    QVERIFY2(outcome.err.contains(u"staff.txt: это не протокол экзамена"), qPrintable(outcome.err));

    // Importing the same log again adds nothing; it reports the existing exam number with status
    // 0.
    outcome = runCommand({"import", "old.txt"});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(QString::fromUtf8(outcome.out).contains(u"old.txt: уже в архиве, экзамен № 1"), outcome.out.constData());
}

void TestArchiveCommand::exportsCsvWithCyrillicIntact_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("examinees");

    // Rows come newest first (5, 3, then 1 March); the name with a semicolon and quotes checks CSV
    // quoting.
    QTest::newRow("all") << QStringList{} << QStringList{"Петров; \"Пётр\"", "Ёлкина Анна", "Иванов Иван"};
    // A lowercase fragment with ё matches a name that starts with Ё.
    QTest::newRow("by name") << QStringList{"--name", "ёлк"} << QStringList{"Ёлкина Анна"};
    // Both date forms are accepted and the range includes its end day, so only the 3 March exam
    // falls within 2–3 March.
    QTest::newRow("by days") << QStringList{"--from", "2026-03-02", "--to", "03.03.2026"} << QStringList{"Ёлкина Анна"};
    // There is no exam at seat-b, so only the header row and the empty tail remain.
    QTest::newRow("by seat") << QStringList{"--seat", "seat-b"} << QStringList{};
}

void TestArchiveCommand::exportsCsvWithCyrillicIntact()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, examinees);

    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        archiveExam(store, "Иванов Иван", QDate(2026, 3, 1));
        archiveExam(store, "Ёлкина Анна", QDate(2026, 3, 3));
        archiveExam(store, "Петров; \"Пётр\"", QDate(2026, 3, 5));
    }

    const Outcome outcome = runCommand(QStringList{"export", "--csv"} + options);
    QCOMPARE(outcome.status, 0);
    // The output starts with the UTF-8 byte-order mark, which mid(3) drops before the split.
    QVERIFY(outcome.out.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(outcome.out.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.first(), "№;Место;Ф.И.О.;Должность;Категория;Правила;Дата сдачи;Начало;Окончание;Завершён;Импорт;"
                           "Ответов;Верных;Оценка");
    QCOMPARE(rows.last(), ""); // the last row ends with CR LF too
    // The header, one row per examinee, and the empty piece after the final CR LF.
    QCOMPARE(rows.size(), examinees.size() + 2);
    for (qsizetype i = 0; i < examinees.size(); ++i) {
        QString examinee = examinees[i];
        // A cell with a semicolon is quoted, with inner quotes doubled: Петров; "Пётр" becomes
        // "Петров; ""Пётр""".
        if (examinee.contains(u';'))
            examinee = u'"' + examinee.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        QVERIFY2(rows[i + 1].contains(u";seat-a;" + examinee + u";аппаратчик ХВО;bou;Правила техники безопасности;"),
                 qPrintable(rows[i + 1]));
    }
}

void TestArchiveCommand::writesTheCsvToAFile()
{
    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        archiveExam(store, "Ёлкина Анна", QDate(2026, 3, 3));
    }
    const Outcome toFile = runCommand({"export", "--csv", "-o", "exams.csv"});
    QCOMPARE(toFile.status, 0);
    QVERIFY(toFile.out.isEmpty());
    // The file holds exactly the bytes a plain export prints.
    QCOMPARE(directory.read("exams.csv"), runCommand({"export", "--csv"}).out);
}

void TestArchiveCommand::writesFormulaLikeCellsAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    // Cells starting with =, +, -, @, a tab or a carriage return get a leading apostrophe; the
    // link and the carriage-return cell are then also wrapped in quotes.
    QTest::newRow("a link") << "=HYPERLINK(\"http://x\",\"Иванов\")"
                            << "\"'=HYPERLINK(\"\"http://x\"\",\"\"Иванов\"\")\"";
    QTest::newRow("plus") << "+7 (900) Иванов"
                          << "'+7 (900) Иванов";
    QTest::newRow("minus, a sum") << "-2+3"
                                  << "'-2+3";
    QTest::newRow("at") << "@SUM(A1:A9)"
                        << "'@SUM(A1:A9)";
    QTest::newRow("tab") << "\t=1+1"
                         << "'\t=1+1";
    QTest::newRow("carriage return") << "\r=1+1"
                                     << "\"'\r=1+1\"";
    // A dash inside a name is left alone; only the first character decides.
    QTest::newRow("a plain name with a dash inside") << "Римский-Корсаков"
                                                     << "Римский-Корсаков";
}

void TestArchiveCommand::writesFormulaLikeCellsAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        archiveExam(store, name, QDate(2026, 3, 3));
    }
    const Outcome outcome = runCommand({"export", "--csv"});
    const QString csv = QString::fromUtf8(outcome.out);
    // The exact cell must sit between the seat cell and the next separator.
    QVERIFY2(csv.contains(u";seat-a;" + cell + u";"), qPrintable(csv));
}

void TestArchiveCommand::boundsWhatAProtocolPrintsOfOneAnswer()
{
    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        const QUuid exam = QUuid::createUuid();
        ExamHeader header = test::examHeader("Иванов Иван", QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        header.host = QStringLiteral("seat-a");
        header.logDate = QStringLiteral("03.03.2026");
        store.apply(BeginExam{exam, header});
        ArchivedAnswer answer = answerTo(numberedRecord(1), 2);
        // Two million characters in one answer; the protocol prints 3000 of them and states how
        // many there were.
        answer.logged.answer = QString(2'000'000, u'ж');
        answer.answeredAt = QDateTime(QDate(2026, 3, 3), QTime(9, 5));
        store.apply(RecordAnswer{exam, QUuid::createUuid(), answer});
    }
    const Outcome outcome = runCommand({"export", "--pdf"});
    QCOMPARE(outcome.status, 0);
    const QString text = test::pdfText(outcome.out).simplified();
    QVERIFY2(text.contains(u"напечатано 3000 знаков из 2000000"), qPrintable(text.right(400)));
    // The signature line still follows, so the page is completed after the cut.
    QVERIFY(text.contains(u"Председатель комиссии"));
}

void TestArchiveCommand::exportsProtocolsAsPdf()
{
    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        archiveExam(store, "Иванов Иван", QDate(2026, 3, 1));
        archiveExam(store, "Ёлкина Анна", QDate(2026, 3, 3));
    }
    // The organisation alone keeps the archive in SQLite.
    directory.write("aos-archive.ini", "organisation = Химический цех ТЭЦ-2\n");

    // The organisation from the settings file heads the protocol, and the name filter leaves only
    // one exam.
    const Outcome toFile = runCommand({"export", "--pdf", "--name", "ёлк", "-o", "one.pdf"});
    QCOMPARE(toFile.status, 0);
    const QString one = test::pdfText(directory.read("one.pdf"));
    for (const char *part : {"Химический цех ТЭЦ-2", "ПРОТОКОЛ", "Ёлкина Анна", "Председатель комиссии"})
        QVERIFY2(one.contains(QString::fromUtf8(part)), part);
    QVERIFY(!one.contains("Иванов"));

    const Outcome both = runCommand({"export", "--pdf", "--from", "2026-03-01", "--to", "01.04.2026"});
    QCOMPARE(both.status, 0);
    // Without -o the PDF goes to standard output.
    QVERIFY(both.out.startsWith("%PDF"));
    // Newest first, each on a page of its own.
    const QString text = test::pdfText(both.out);
    const qsizetype second = text.indexOf("Иванов Иван");
    QVERIFY(text.indexOf("Ёлкина Анна") < second);
    // Pages show up as form feeds in the extracted text; one lying between the two names means
    // each protocol has its own page.
    QVERIFY(text.lastIndexOf(u'\f', second) > text.indexOf("Ёлкина Анна"));

    // No exam matches: status 1, nothing on standard output, and the reason on standard error.
    const Outcome none = runCommand({"export", "--pdf", "--name", "Петров"});
    QCOMPARE(none.status, 1);
    QVERIFY(none.out.isEmpty());
    QVERIFY(none.err.contains("нет экзаменов"));
}

void TestArchiveCommand::verifyFailsWhenAChainBreaks()
{
    WorkingDirectory directory;
    {
        ExamStore store(archiveLocation());
        archiveExam(store, "Иванов Иван", QDate(2026, 3, 1));
        archiveExam(store, "Ёлкина Анна", QDate(2026, 3, 3));
    }
    Outcome outcome = runCommand({"verify"});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(
        QString::fromUtf8(outcome.out).contains(u"Проверено экзаменов: 2 (импортированных: 0), нарушений цепочки: 0"),
        outcome.out.constData());

    {
        // A separate named connection edits the file as someone outside the program would. It is
        // closed by leaving the block before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "outside");
        db.setDatabaseName(kSqliteFile);
        QVERIFY(db.open());
        // Stored fields changed without resealing are what verify must report as a chain break.
        QVERIFY(QSqlQuery("UPDATE exams SET grade = '0.00', right_answers = 0 WHERE examinee = 'Ёлкина Анна'", db)
                    .isActive());
    }
    QSqlDatabase::removeDatabase("outside");

    outcome = runCommand({"verify"});
    QCOMPARE(outcome.status, 1);
    // The break is named by seat, by the exam's number at that seat and by its number in the
    // archive.
    QVERIFY2(
        QString::fromUtf8(outcome.out).contains(u"место seat-a, экзамен № 2 места (№ 2 в архиве): содержимое изменено"),
        outcome.out.constData());
}

void TestArchiveCommand::readsOnlyAnArchiveThatExists()
{
    WorkingDirectory directory;
    // Neither command may create an archive; both report it missing with status 2.
    for (const QStringList &arguments : {QStringList{"verify"}, QStringList{"export", "--csv"}}) {
        const Outcome outcome = runCommand(arguments);
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains(u"не найден"), qPrintable(outcome.err));
    }
    QVERIFY(!directory.exists(kSqliteFile));
}

AOS_TEST_MAIN(TestArchiveCommand)
#include "tst_archivecommand.moc"
