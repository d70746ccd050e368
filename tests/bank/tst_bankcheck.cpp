#include "bank/bankcheck.h"
#include "bank/checkcommand.h"
#include "bank/questionbank.h"
#include "platform/picture.h"
#include "platform/textfile.h"
#include "support/bankfixture.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "training/formulaquestionwindow.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

using namespace aos;
using namespace aos::bankcheck;
using aos::test::cp1251Lines;
using aos::test::WorkingDirectory;

namespace {

// Lines of one question record; when fewer slots than the type has are given, the tests below show
// the remaining options read as empty.
QStringList record(const QString &text, const QString &type, const QString &key, const QStringList &slots)
{
    return test::questionRecord(text, type, key, slots);
}
// Six non-empty options, enough to fill every slot of the six-option types.
const QStringList kSixOptions{"Закрыть", "Открыть", "Промыть", "Взрыхлить", "Отрегенерировать", "Ничего"};

// A whole bank of one question: count line "1" and one record. The key's numbers name correct
// options and a 0 ends them, so the default "2 0 0" marks option 2 alone.
QStringList oneQuestion(const QString &type = "Basic_Dialog6", const QString &key = "2 0 0",
                        const QStringList &slots = kSixOptions)
{
    return QStringList{"1"} + record("Что делать?", type, key, slots);
}

// Exit code and everything the command wrote to each stream.
struct CommandResult
{
    int exitCode;
    QString out;
    QString err;
};

// Runs the command in-process; both streams are flushed so all buffered text is in out and err
// before they are copied into the result.
CommandResult runCommand(const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int exitCode = runCheckCommand(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {exitCode, out, err};
}

} // namespace

class TestBankCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsNothingInTheSampleWorkingDirectory();
    void findsEachMistakeInABank_data();
    void findsEachMistakeInABank();
    void checksReferencedPicturesAndFormulas();
    void warnsOfPicturesAndFormulasThatDrawNothing();
    void rendersEachPictureAndFormulaAsTheWindowsDraw();
    void checksStaffLists_data();
    void checksStaffLists();
    void tellsTheKindOfAFileByItsName_data();
    void tellsTheKindOfAFileByItsName();
    void exitsWithTheDocumentedCodes();
    void boundsTheFindingsOfADamagedFile();
};

// Every .txt file in the data directory, at least 15 of them, checked together in one run, must
// give exit code 0; the printed output is shown on failure.
void TestBankCheck::findsNothingInTheSampleWorkingDirectory()
{
    const QDir data(AOS_DATA_DIR);
    QStringList files;
    for (const QString &name : data.entryList({"*.txt"}, QDir::Files))
        files << data.filePath(name);
    QVERIFY(files.size() >= 15);
    const CommandResult result = runCommand(files);
    QVERIFY2(result.exitCode == 0, qPrintable(result.out));
}

void TestBankCheck::findsEachMistakeInABank_data()
{
    // Each row: file bytes, the name they are written under (which decides the kind), and the line
    // and part of the message of one expected finding; line -1 means no finding at all.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("clean") << cp1251Lines(oneQuestion()) << "aoy.txt" << -1LL << "";
    QTest::newRow("LF-only line ends") << cp1251Lines(oneQuestion()).replace("\r\n", "\n") << "aoy.txt" << 1LL
                                       << "без возврата каретки";
    QTest::newRow("count line is a word") << cp1251Lines(QStringList{"вопросов"} + oneQuestion().mid(1)) << "aoy.txt"
                                          << 1LL << "должна содержать число вопросов";
    QTest::newRow("count with a word") << cp1251Lines(QStringList{"1 вопрос"} + oneQuestion().mid(1)) << "aoy.txt"
                                       << 1LL << "лишний текст";
    // The count says 2, but the file holds only one full record.
    QTest::newRow("count above the records") << cp1251Lines(QStringList{"2"} + oneQuestion().mid(1)) << "aoy.txt" << 1LL
                                             << "указано вопросов: 2, а полных записей в файле: 1";
    QTest::newRow("record cut short") << cp1251Lines(oneQuestion().mid(0, 10)) << "aoy.txt" << 2LL
                                      << "последняя запись неполна: 9 строк";
    QTest::newRow("unknown type") << cp1251Lines(oneQuestion("Basic_Dialog7")) << "aoy.txt" << 3LL
                                  << "неизвестный тип диалога «Basic_Dialog7»";
    // Type names must match exactly; wrong case or a trailing blank is told apart from an unknown
    // type, and the right spelling is suggested.
    QTest::newRow("mis-cased type") << cp1251Lines(oneQuestion("basic_dialog6")) << "aoy.txt" << 3LL
                                    << "записан неточно (регистр букв или пробелы), нужно «Basic_Dialog6»";
    QTest::newRow("type with a blank") << cp1251Lines(oneQuestion("Basic_Dialog6 ")) << "aoy.txt" << 3LL
                                       << "нужно «Basic_Dialog6»";
    QTest::newRow("key of one number") << cp1251Lines(oneQuestion("Basic_Dialog6", "1")) << "aoy.txt" << 4LL
                                       << "три целых числа";
    QTest::newRow("key with a word") << cp1251Lines(oneQuestion("Basic_Dialog6", "1 два 0")) << "aoy.txt" << 4LL
                                     << "три целых числа";
    // Basic_Dialog4 has options 1 to 4, so key 5 is out of range.
    QTest::newRow("key beyond the options") << cp1251Lines(oneQuestion("Basic_Dialog4", "5 0 0")) << "aoy.txt" << 4LL
                                            << "вопрос 1: вариант 5 отмечен верным, а вариантов 1–4";
    QTest::newRow("key 0 first") << cp1251Lines(oneQuestion("Basic_Dialog6", "0 0 0")) << "aoy.txt" << 4LL
                                 << "вариант 0 отмечен верным, а вариантов 1–6";
    // A zero ends the key, so the 5 after it would not count.
    QTest::newRow("used key after 0") << cp1251Lines(oneQuestion("Basic_Dialog6_multy", "3 0 5")) << "aoy.txt" << 4LL
                                      << "вариант 5 отмечен верным после нуля и не засчитается";
    // The same multi-answer record is a finding in bou.txt and none in aoy.txt, so the verdict
    // depends on the kind read from the file name.
    QTest::newRow("multiple answers in an exam bank")
        << cp1251Lines(oneQuestion("Basic_Dialog6_multy", "1 2 0")) << "bou.txt" << 3LL << "нет окна экзамена";
    QTest::newRow("multiple answers in a training bank")
        << cp1251Lines(oneQuestion("Basic_Dialog6_multy", "1 2 0")) << "aoy.txt" << -1LL << "";
    QTest::newRow("empty question") << cp1251Lines(QStringList{"1"} + record("", "Basic_Dialog6", "1 0 0", kSixOptions))
                                    << "aoy.txt" << 2LL << "пустой текст вопроса";
    QTest::newRow("keyed option empty") << cp1251Lines(QStringList{"1"}
                                                       + record("Q", "Basic_Dialog6", "5 0 0", kSixOptions.mid(0, 4)))
                                        << "aoy.txt" << 9LL << "вариант 5 отмечен верным, но пуст";
    QTest::newRow("trailing empty options of six are fine")
        << cp1251Lines(QStringList{"1"} + record("Q", "Basic_Dialog6", "1 0 0", kSixOptions.mid(0, 4))) << "aoy.txt"
        << -1LL << "";
    QTest::newRow("empty option of three")
        << cp1251Lines(QStringList{"1"} + record("Q", "Basic_Dialog3", "1 0 0", {"a", "", "c"})) << "aoy.txt" << 6LL
        << "пустой вариант ответа 2";
    QTest::newRow("option after a gap") << cp1251Lines(QStringList{"1"}
                                                       + record("Q", "Basic_Dialog6", "1 0 0", {"a", "", "c"}))
                                        << "aoy.txt" << 7LL << "вариант 3 стоит после пустого варианта";
    QTest::newRow("option after a gap of four")
        << cp1251Lines(QStringList{"1"} + record("Q", "Basic_Dialog4", "1 0 0", {"a", "", "c", "d"})) << "aoy.txt"
        << 7LL << "вариант 3 стоит после пустого варианта";
    QTest::newRow("control character") << cp1251Lines(oneQuestion()).replace("\xc7\xe0\xea", "\xc7\xe0\x01\xea")
                                       << "aoy.txt" << 5LL << "непечатаемый байт 0x01 в позиции 3";
    QTest::newRow("byte 0x98") << cp1251Lines(oneQuestion()).replace("\xd7\xf2\xee", "\x98\xf2\xee") << "aoy.txt" << 2LL
                               << "непечатаемый байт 0x98 в позиции 1";
    QTest::newRow("Ctrl-Z inside") << cp1251Lines(oneQuestion())
                                          + "\x1a"
                                            "1\r\n"
                                   << "aoy.txt" << 13LL << "Ctrl-Z";
    // A last Ctrl-Z with nothing after it is accepted.
    QTest::newRow("Ctrl-Z at the very end is fine") << cp1251Lines(oneQuestion()) + "\x1a"
                                                    << "aoy.txt" << -1LL << "";
}

void TestBankCheck::findsEachMistakeInABank()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fileName);
    QFETCH(qint64, line);
    QFETCH(QString, message);

    WorkingDirectory directory;
    directory.write(fileName, content);
    const QList<Finding> findings = checkFile(fileName, kindOf(fileName));
    // For line -1 any finding fails the test, and the first one's message is shown.
    if (line < 0) {
        QVERIFY2(findings.isEmpty(), qPrintable(findings.value(0).message));
        return;
    }
    QStringList all;
    bool found = false;
    for (const Finding &finding : findings) {
        all << QString::number(finding.line) + ": " + finding.message;
        // A match needs the same line, the file name as written and the expected text inside the
        // message; every finding is listed on failure.
        found = found || (finding.line == line && finding.message.contains(message) && finding.fileName == fileName);
    }
    QVERIFY2(found, qPrintable(all.join('\n')));

    // A record given as text, as the editor checks it while it is typed, gets the findings
    // the file's check gives for its lines.
    if (line < 2 || message.contains(u"неполна") || message.contains(u"Ctrl-Z"))
        return;
    TextReader reader = TextReader::fromBytes(content);
    // Skips the count line and reads the first record's lines as the editor passes them.
    reader.skipLines(1);
    std::array<QString, QuestionBank::kRecordLines> lines;
    for (QString &text : lines)
        text = reader.readLine();
    const auto described = [](const QList<Finding> &list) {
        QStringList texts;
        for (const Finding &finding : list) {
            if (finding.line >= 2)
                texts << QString::number(finding.line) + ": " + finding.message;
        }
        return texts;
    };
    QCOMPARE(described(checkRecord(fileName, kindOf(fileName), 1, lines)), described(findings));
}

void TestBankCheck::checksReferencedPicturesAndFormulas()
{
    WorkingDirectory directory;
    QFile::copy(QStringLiteral(AOS_DATA_DIR "/pictures/poster_stop.bmp"), directory.path() + "/clean.bmp");
    directory.write("pictures/broken.wmf", "BM" + QByteArray(200, '\x55')); // a bitmap renamed
    // A minimal RTF used for the formulas that should pass.
    directory.write("formula.rtf", "{\\rtf1\\ansi H{\\sub 2}O}");
    QStringList bank{"2"};
    bank << record("Какой знак?", "Picture_Dialog3", "1 0 0", {"clean.bmp", "pictures/broken.wmf", "sign.gif"});
    bank << record("Какая формула?", "Formula_Dialog6", "1 0 0",
                   {"formula.rtf", "missing.rtf", "formula.rtf", "formula.rtf", "formula.rtf", ""});
    directory.writeLines("aoy.txt", bank);

    QStringList messages;
    for (const Finding &finding : checkFile("aoy.txt", FileKind::TrainingBank))
        messages << QString::number(finding.line) + ": " + finding.message;
    // Exactly four findings: clean.bmp and every formula.rtf option pass.
    QCOMPARE(messages.size(), 4);
    // The reason, not only the windows' "Cannot open file".
    QCOMPARE(messages[0],
             "6: вопрос 1: файл картинки «pictures/broken.wmf» не загружается: это не картинка WMF, а BMP (по "
             "содержимому файла)");
    // sign.gif is reported for its format, not for being absent, though no such file exists.
    QVERIFY(messages[1].startsWith("7: вопрос 1: файл картинки «sign.gif» в неподдерживаемом формате"));
    QCOMPARE(messages[2], "17: вопрос 2: файл формулы «missing.rtf» не найден в рабочей папке");
    QCOMPARE(messages[3], "21: вопрос 2: не указан файл формулы варианта 6");
}

// A question whose picture or formula shows nothing cannot be answered.
void TestBankCheck::warnsOfPicturesAndFormulasThatDrawNothing()
{
    WorkingDirectory directory;
    QFile::copy(QStringLiteral(AOS_DATA_DIR "/clean.bmp"), directory.path() + "/clean.bmp");
    QFile::copy(QStringLiteral(AOS_FIXTURES_DIR "/pictures/mark24.bmp"), directory.path() + "/mark24.bmp");
    QFile::copy(QStringLiteral(AOS_FIXTURES_DIR "/rtf/formula.rtf"), directory.path() + "/formula.rtf");
    // Text in the colour-table entry 255, 255, 255, which the test expects to be drawn as a single
    // colour.
    directory.write("white.rtf", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1 H{\\sub 2}O}");
    // Holds only an empty paragraph.
    directory.write("blank.rtf", "{\\rtf1\\ansi \\par}");
    QStringList bank{"2"};
    bank << record("Какой знак?", "Picture_Dialog3", "1 0 0", {"mark24.bmp", "clean.bmp", "mark24.bmp"});
    bank << record("Какая формула?", "Formula_Dialog6", "1 0 0",
                   {"formula.rtf", "white.rtf", "formula.rtf", "blank.rtf", "formula.rtf", "formula.rtf"});
    directory.writeLines("aoy.txt", bank);

    QStringList messages;
    for (const Finding &finding : checkFile("aoy.txt", FileKind::TrainingBank))
        messages << QString::number(finding.line) + ": " + finding.message;
    QCOMPARE(messages,
             QStringList({"6: вопрос 1: файл картинки «clean.bmp» ничего не рисует: все точки одного цвета",
                          "17: вопрос 2: файл формулы «white.rtf» ничего не рисует: все точки одного цвета",
                          "19: вопрос 2: файл формулы «blank.rtf» ничего не рисует: все точки одного цвета"}));
}

// --render writes what the windows show: a picture as loadPicture() gives it, a formula as
// the formula window's box lays it out; each file once, however many questions name it.
void TestBankCheck::rendersEachPictureAndFormulaAsTheWindowsDraw()
{
    WorkingDirectory directory;
    QFile::copy(QStringLiteral(AOS_FIXTURES_DIR "/pictures/mark24.bmp"), directory.path() + "/mark24.bmp");
    QFile::copy(QStringLiteral(AOS_FIXTURES_DIR "/rtf/formula.rtf"), directory.path() + "/formula.rtf");
    QDir(directory.path()).mkpath("pictures");
    QFile::copy(QStringLiteral(AOS_FIXTURES_DIR "/pictures/valve.emf"), directory.path() + "/pictures/valve.emf");
    // Not a metafile, so it cannot be drawn; this finding alone makes the exit code 1.
    directory.write("broken.wmf", "not a metafile");
    QStringList bank{"2"};
    bank << record("Какой знак?", "Picture_Dialog3", "1 0 0", {"mark24.bmp", "pictures/valve.emf", "broken.wmf"});
    bank << record("Какая формула?", "Formula_Dialog6", "1 0 0",
                   {"formula.rtf", "formula.rtf", "formula.rtf", "formula.rtf", "formula.rtf", "formula.rtf"});
    directory.writeLines("aoy.txt", bank);

    // out/drawn is not made beforehand; the command creates it.
    const CommandResult result = runCommand({"aoy.txt", "--render", "out/drawn"});
    QCOMPARE(result.exitCode, 1); // the broken picture
    QVERIFY2(result.out.endsWith("Записано картинок и формул: 3 (в папке out/drawn)\n"), qPrintable(result.out));
    // Three images for four distinct files: formula.rtf once despite six uses, none for the broken
    // picture, and the folder separator in pictures/valve.emf becomes an underscore.
    QCOMPARE(QDir("out/drawn").entryList(QDir::Files),
             QStringList({"formula.rtf.png", "mark24.bmp.png", "pictures_valve.emf.png"}));
    // Both sides are converted to ARGB32, so only pixels are compared and not the stored format.
    const auto pixelsOf = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
    QCOMPARE(pixelsOf(QImage("out/drawn/pictures_valve.emf.png")), pixelsOf(loadPicture("pictures/valve.emf")));
    QCOMPARE(pixelsOf(QImage("out/drawn/mark24.bmp.png")), pixelsOf(loadPicture("mark24.bmp")));

    // The reference is what the formula window shows: formula.rtf in option 1, taken from its
    // first box's viewport.
    FormulaQuestionWindow window;
    window.show();
    window.fillOption(1, "formula.rtf");
    QTextEdit *box = window.formulaEdits().at(0);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::saveScreenshot(&window, "formula-window-for-render");
    const QImage shown = box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = QImage("out/drawn/formula.rtf.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.width(), shown.width());
    // Widths must match exactly; heights may differ, so only the rows both images have are
    // compared.
    const int rows = qMin(drawn.height(), shown.height());
    QCOMPARE(drawn.copy(0, 0, drawn.width(), rows), shown.copy(0, 0, shown.width(), rows));

    // --render with no folder after it is a usage error, exit code 2.
    QVERIFY(runCommand({"aoy.txt", "--render"}).exitCode == 2);
}

void TestBankCheck::checksStaffLists_data()
{
    // Each row: the lines of a staff list and the line and message of the one expected finding,
    // with -1 for none.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("as the system writes it") << QStringList{"Иванов", "аппаратчик", "5", "", "", ""} << -1LL << "";
    QTest::newRow("without the closing group") << QStringList{"Иванов", "аппаратчик", "5"} << -1LL << "";
    QTest::newRow("empty file") << QStringList{} << -1LL << "";
    QTest::newRow("records after an empty name")
        << QStringList{"Иванов", "аппаратчик", "5", "", "", "", "Петров", "мастер", "3"} << 7LL
        << "не читаются и пропадут при сохранении";
    QTest::newRow("person cut short") << QStringList{"Иванов", "аппаратчик", "5", "Петров"} << 4LL << "запись неполна";
}

void TestBankCheck::checksStaffLists()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, line);
    QFETCH(QString, message);

    WorkingDirectory directory;
    directory.writeLines("head_surname.txt", lines);
    const QList<Finding> findings = checkFile("head_surname.txt", kindOf("head_surname.txt"));
    if (line < 0) {
        QVERIFY2(findings.isEmpty(), qPrintable(findings.value(0).message));
        return;
    }
    // Exactly one finding, on the expected line.
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings[0].line, line);
    QVERIFY2(findings[0].message.contains(message), qPrintable(findings[0].message));
}

void TestBankCheck::tellsTheKindOfAFileByItsName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("kind");

    // A path with a folder part is still recognised as an exam bank.
    QTest::newRow("safety rules") << "data/ptb.txt" << int(FileKind::ExamBank);
    QTest::newRow("engineer") << "engineer.txt" << int(FileKind::ExamBank);
    QTest::newRow("training only") << "aoy.txt" << int(FileKind::TrainingBank);
    // An unrecognised name such as новый.txt is read as a training bank.
    QTest::newRow("any other bank") << "новый.txt" << int(FileKind::TrainingBank);
    QTest::newRow("exam questions") << "control.txt" << int(FileKind::ExamQuestionFile);
    // Names with a _surname part, with or without a trailing digit, are staff lists.
    QTest::newRow("staff list") << "xvo3_surname.txt" << int(FileKind::StaffList);
    QTest::newRow("staff list copy") << "bou_surname1.txt" << int(FileKind::StaffList);
    // Neither a bank nor a staff list.
    QTest::newRow("captions") << "l.txt" << int(FileKind::OtherText);
    QTest::newRow("result log") << "result.txt" << int(FileKind::OtherText);
}

void TestBankCheck::tellsTheKindOfAFileByItsName()
{
    QFETCH(QString, fileName);
    QFETCH(int, kind);
    QCOMPARE(int(kindOf(fileName)), kind);
}

void TestBankCheck::exitsWithTheDocumentedCodes()
{
    WorkingDirectory directory;
    directory.writeLines("aoy.txt", oneQuestion());
    // A bank for bou.txt holding a formula question, a type that has no exam window.
    directory.writeLines("bou.txt", oneQuestion("Formula_Dialog6", "1 0 0", {"a.rtf"}));

    // A clean file gives exit 0 and a one-line summary of files checked and findings.
    CommandResult result = runCommand({"aoy.txt"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, "Проверено файлов: 1, замечаний: 0\n");

    // A missing file still counts as checked, adds one finding and makes the exit code 1.
    result = runCommand({"aoy.txt", "missing.txt"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, "missing.txt: файл не найден\nПроверено файлов: 2, замечаний: 1\n");

    // With --exam, aoy.txt still passes.
    result = runCommand({"--exam", "aoy.txt"});
    QCOMPARE(result.exitCode, 0);
    result = runCommand({"bou.txt"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.startsWith("bou.txt:3: вопрос 1: у типа «Formula_Dialog6» нет окна экзамена"));

    // No file at all, or an option such as --verbose, is a usage error with code 2.
    QCOMPARE(runCommand({}).exitCode, 2);
    QCOMPARE(runCommand({"--verbose", "aoy.txt"}).exitCode, 2);
    // --help prints the usage text and exits 0.
    result = runCommand({"--help"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.startsWith("Использование: aos-check"));
}

void TestBankCheck::boundsTheFindingsOfADamagedFile()
{
    WorkingDirectory directory;
    // A first line of a megabyte, then two million bare line ends with stray bytes.
    directory.write("ptb.txt", QByteArray(1 << 20, 'x') + QByteArray("\x01\r").repeated(2'000'000));
    // Checked directly as an exam bank, without going through kindOf.
    const QList<Finding> findings = checkFile("ptb.txt", FileKind::ExamBank);

    // At most 101 findings, the last one summing up those left out, and every message under 300
    // characters, so the megabyte line is never echoed whole.
    QVERIFY(findings.size() <= 101);
    QVERIFY2(findings.last().message.contains(u"и ещё замечаний:"), qPrintable(findings.last().message));
    for (const Finding &finding : findings)
        QVERIFY2(finding.message.size() < 300, qPrintable(finding.message.left(300)));
}

AOS_TEST_MAIN(TestBankCheck)
#include "tst_bankcheck.moc"
