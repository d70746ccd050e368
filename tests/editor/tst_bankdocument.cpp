/*
 * Exercises BankDocument, the editing model of a question bank file, against files written into a
 * WorkingDirectory that init creates fresh for each test and cleanup removes. A bank here is a
 * count line followed by records of kRecordLines lines each, ended by CR LF and encoded in cp1251.
 * The support helpers build them with question texts "Вопрос n" and first answers "Ответ n.1". The
 * tests open a file, edit through the document's methods, and then compare contents() or the saved
 * bytes, walk its QUndoStack, and read the per-question findings, which must agree with
 * bankcheck's view of the saved file.
 */
#include "bank/bankcheck.h"
#include "bank/questionbank.h"
#include "editor/bankdocument.h"
#include "platform/codepage.h"
#include "support/bankfixture.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace aos;
using namespace aos::editor;
using aos::test::cp1251Lines;
using aos::test::WorkingDirectory;

namespace {

const QString kBank = QStringLiteral("bank.txt");

// Three records numbered 1 to 3 behind a count line of 3, as cp1251 bytes.
QByteArray threeQuestions()
{
    return cp1251Lines(test::bankLines(test::numberedRecords({1, 2, 3})));
}

// The bytes of record `k` (1-based) of a file of whole records ended by CR LF.
QByteArray recordBytes(const QByteArray &file, int k)
{
    // Splitting on LF leaves each CR on its line, so adding the LF back gives the bytes as they
    // stood.
    const QList<QByteArray> lines = file.split('\n');
    QByteArray bytes;
    for (int i = 1 + (k - 1) * kRecordLines; i < 1 + k * kRecordLines; ++i)
        bytes += lines[i] + '\n';
    return bytes;
}

} // namespace

class TestBankDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sampleBanksSaveUnchanged_data();
    void sampleBanksSaveUnchanged();
    void editsAreUndoneAndRedone_data();
    void editsAreUndoneAndRedone();
    void typingIntoOneFieldIsOneStep();
    void untouchedRecordsKeepTheirBytes();
    void countLineFollowsTheRecords();
    void linesPastTheRecordsAreKept();
    void aLastLineWithoutLineEndIsEndedOnceFollowed();
    void savingKeepsThePreviousVersion();
    void charactersTheCodePageLacksAreRefused();
    void findingsFollowEachEdit();

private:
    // Rebuilt by init before each test function and data row, so no file or edit carries over.
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<BankDocument> m_document;
};

void TestBankDocument::init()
{
    m_directory = std::make_unique<WorkingDirectory>();
    m_document = std::make_unique<BankDocument>();
}

void TestBankDocument::cleanup()
{
    // The document goes first, while its working directory still exists.
    m_document.reset();
    m_directory.reset();
}

// One row per sample .txt file in AOS_DATA_DIR that bankcheck takes for a training or exam bank;
// other sample files are skipped.
void TestBankDocument::sampleBanksSaveUnchanged_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : QDir(AOS_DATA_DIR).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const bankcheck::FileKind kind = bankcheck::kindOf(name);
        if (kind == bankcheck::FileKind::TrainingBank || kind == bankcheck::FileKind::ExamBank)
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestBankDocument::sampleBanksSaveUnchanged()
{
    QFETCH(QString, name);
    QFile sample(QStringLiteral(AOS_DATA_DIR "/") + name);
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray original = sample.readAll();
    // The sample is copied in, so saving never writes into the data directory.
    m_directory->write(name, original);

    m_document->open(name);
    QVERIFY(m_document->questionCount() > 0);
    m_document->save();
    // Saving an unedited document must give back the very bytes it read.
    QCOMPARE(m_directory->read(name), original);

    // Every record edited and typed back as it was goes through the encoder, not the kept
    // bytes, and must still give the same file.
    for (int row = 0; row < m_document->questionCount(); ++row) {
        const QString text = m_document->lines(row)[TextLine];
        m_document->setLine(row, TextLine, text + u'!');
        m_document->setLine(row, TextLine, text);
    }
    // Two edits that cancel out still leave the document modified, so the comparison below does
    // not pass merely because nothing changed.
    QVERIFY(m_document->isModified());
    QCOMPARE(m_document->contents(), original);
}

// The edit column picks one operation in the switch below, each applied at row 1, the second
// question: add puts an empty question before it, delete removes it, and the moves swap it with a
// neighbour.
void TestBankDocument::editsAreUndoneAndRedone_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QStringList>("texts"); // the question texts after the edit
    QTest::newRow("add") << 0 << QStringList{"Вопрос 1", "", "Вопрос 2", "Вопрос 3"};
    QTest::newRow("duplicate") << 1 << QStringList{"Вопрос 1", "Вопрос 2", "Вопрос 2", "Вопрос 3"};
    QTest::newRow("delete") << 2 << QStringList{"Вопрос 1", "Вопрос 3"};
    QTest::newRow("move down") << 3 << QStringList{"Вопрос 1", "Вопрос 3", "Вопрос 2"};
    QTest::newRow("move up") << 4 << QStringList{"Вопрос 2", "Вопрос 1", "Вопрос 3"};
    QTest::newRow("edit text") << 5 << QStringList{"Вопрос 1", "Новый текст", "Вопрос 3"};
}

void TestBankDocument::editsAreUndoneAndRedone()
{
    QFETCH(int, edit);
    QFETCH(QStringList, texts);
    m_directory->write(kBank, threeQuestions());
    m_document->open(kBank);
    const QByteArray before = m_document->contents();

    const int row = 1;
    switch (edit) {
    case 0:
        m_document->addQuestion(row);
        break;
    case 1:
        m_document->duplicateQuestion(row);
        break;
    case 2:
        m_document->removeQuestion(row);
        break;
    case 3:
        m_document->moveQuestion(row, row + 1);
        break;
    case 4:
        m_document->moveQuestion(row, row - 1);
        break;
    case 5:
        m_document->setLine(row, TextLine, QStringLiteral("Новый текст"));
        break;
    }
    // Reads the texts as a view would, through the model's TextColumn.
    const auto currentTexts = [&] {
        QStringList current;
        for (int r = 0; r < m_document->rowCount(); ++r)
            current << m_document->index(r, BankDocument::TextColumn).data().toString();
        return current;
    };
    QCOMPARE(currentTexts(), texts);
    const QByteArray after = m_document->contents();
    QVERIFY(after != before);
    // The count line, up to the first CR, is rewritten to the new number of questions: 4 after
    // add, 2 after delete.
    QCOMPARE(after.left(after.indexOf('\r')).toInt(), texts.size());

    // One undo must bring back the opened bytes and the unmodified state, and redo the edited
    // bytes.
    m_document->undoStack()->undo();
    QVERIFY(!m_document->isModified());
    QCOMPARE(m_document->contents(), before);
    QCOMPARE(m_document->rowCount(), 3);
    m_document->undoStack()->redo();
    QCOMPARE(currentTexts(), texts);
    QCOMPARE(m_document->contents(), after);
}

// Three setLine calls on the same field, as when typing, merge into one undo step; a change to
// another field is a second step. So the stack holds 2, and the second undo goes straight back to
// the file's "Ответ 1.1".
void TestBankDocument::typingIntoOneFieldIsOneStep()
{
    m_directory->write(kBank, threeQuestions());
    m_document->open(kBank);
    for (const char *typed : {"О", "От", "Отв"})
        m_document->setLine(0, FirstSlotLine, typed);
    m_document->setLine(0, FirstSlotLine + 1, QStringLiteral("Б"));
    QCOMPARE(m_document->undoStack()->count(), 2);
    m_document->undoStack()->undo();
    QCOMPARE(m_document->lines(0)[FirstSlotLine], QStringLiteral("Отв"));
    m_document->undoStack()->undo();
    QCOMPARE(m_document->lines(0)[FirstSlotLine], QStringLiteral("Ответ 1.1"));
}

void TestBankDocument::untouchedRecordsKeepTheirBytes()
{
    // A record with a lone LF and a line ended by CR alone: what the editor would not write
    // itself must stay as it stands while the record is not edited.
    QByteArray file = threeQuestions();
    // The lone LF adds a line for split and the CR-only end takes one away, so recordBytes still
    // finds record 2 at its usual lines.
    const QByteArray odd = recordBytes(file, 1)
                               .replace(cp1251::encode(u"Ответ 1.1"), cp1251::encode(u"Ответ\n1.1"))
                               .replace("\r\n2 0 0", "\r2 0 0");
    QByteArray oddFile = file;
    oddFile.replace(recordBytes(file, 1), odd);
    m_directory->write(kBank, oddFile);
    m_document->open(kBank);
    QCOMPARE(m_document->questionCount(), 3);

    // Only the third record is edited.
    m_document->setLine(2, TextLine, QStringLiteral("Изменён"));
    m_document->save();
    const QByteArray saved = m_directory->read(kBank);
    // The untouched second record and the odd first record are saved byte for byte, while the
    // edited line is written in the editor's own form after a CR LF.
    QCOMPARE(recordBytes(saved, 2), recordBytes(oddFile, 2));
    QVERIFY(saved.contains(odd));
    QVERIFY(saved.contains(QByteArray("\r\n" + cp1251Lines({QStringLiteral("Изменён")}))));
}

// A count line that disagrees with the records is reported in fileFindings, and the document goes
// by the records: 2 questions, with the bytes unchanged until an edit.
void TestBankDocument::countLineFollowsTheRecords()
{
    // The count line says 5, the file holds 2 records.
    m_directory->write(kBank, cp1251Lines(test::bankLines(QStringLiteral("5"), test::numberedRecords({1, 2}))));
    m_document->open(kBank);
    QCOMPARE(m_document->questionCount(), 2);
    QVERIFY(!m_document->fileFindings().isEmpty());
    QCOMPARE(m_document->contents(), m_directory->read(kBank));

    // Appending a question rewrites the count line to 3; the new empty question has findings of
    // its own.
    m_document->addQuestion(2);
    m_document->save();
    QVERIFY(m_directory->read(kBank).startsWith("3\r\n"));
    // What the editor finds while editing is what the bank check finds in the saved file.
    QVERIFY(!m_document->findings(2).isEmpty());
    // The check of the saved file must find as many problems as the document lists for the new
    // question.
    QCOMPARE(bankcheck::checkFile(kBank, bankcheck::FileKind::TrainingBank).size(), m_document->findings(2).size());
}

void TestBankDocument::linesPastTheRecordsAreKept()
{
    // Four lines of an unfinished record, then a Ctrl-Z and what an old editor left after it.
    const QByteArray tail = cp1251Lines({"Недописан", "Basic_Dialog4", "1 0 0", "А"})
                            + "\x1a"
                              "мусор";
    // The tail is neither read as a question nor lost: it is reported in fileFindings and stays at
    // the end byte for byte after an edit that rewrites the count line to 2.
    m_directory->write(kBank, threeQuestions() + tail);
    m_document->open(kBank);
    QCOMPARE(m_document->questionCount(), 3);
    QVERIFY(!m_document->fileFindings().isEmpty());
    m_document->removeQuestion(0);
    QVERIFY(m_document->contents().startsWith("2\r\n"));
    QVERIFY(m_document->contents().endsWith(tail));
}

void TestBankDocument::aLastLineWithoutLineEndIsEndedOnceFollowed()
{
    QByteArray file = cp1251Lines(
        test::bankLines(test::numberedRecords({1, 2, 3}, QStringLiteral("Basic_Dialog8"), 8)));
    // Drops the final CR LF, so the last line of the last record has no line end.
    file.chop(2);
    m_directory->write(kBank, file);
    m_document->open(kBank);
    QCOMPARE(m_document->questionCount(), 3);
    // Unedited, the contents keep the missing line end as it was.
    QCOMPARE(m_document->contents(), file);

    // Appending a record must first end that last line; reading the result back as a QuestionBank
    // must show all four questions, which would fail if the new record ran on from it.
    m_document->addQuestion(3);
    m_document->setLine(3, TextLine, QStringLiteral("Вопрос 4"));
    m_directory->write(QStringLiteral("saved.txt"), m_document->contents());
    QCOMPARE(QuestionBank(QStringLiteral("saved.txt")).questionTexts().texts,
             QStringList({"Вопрос 1", "Вопрос 2", "Вопрос 3", "Вопрос 4"}));
}

// Each save keeps the file as it was before that save under backupName, so after two saves the
// backup holds the first saved version, not the original.
void TestBankDocument::savingKeepsThePreviousVersion()
{
    const QByteArray original = threeQuestions();
    m_directory->write(kBank, original);
    m_document->open(kBank);
    m_document->removeQuestion(0);
    m_document->save();
    QCOMPARE(m_directory->read(BankDocument::backupName(kBank)), original);
    QVERIFY(!m_document->isModified());
    const QByteArray first = m_directory->read(kBank);
    QCOMPARE(first, cp1251Lines(test::bankLines(test::numberedRecords({2, 3}))));

    m_document->removeQuestion(0);
    m_document->save();
    QCOMPARE(m_directory->read(BankDocument::backupName(kBank)), first);
    // No file with .tmp in its name may be left in the directory after saving.
    QVERIFY(!QDir(m_directory->path()).entryList(QDir::Files).join(u' ').contains(u".tmp"));
}

// α and ≤ are not in the code page while €, № and ё are, and the emoji is outside it too.
// unencodableCharacters lists one entry per question, numbered from 1, naming each character in
// «».
void TestBankDocument::charactersTheCodePageLacksAreRefused()
{
    const QByteArray original = threeQuestions();
    m_directory->write(kBank, original);
    m_document->open(kBank);
    m_document->setLine(1, FirstSlotLine + 2, QStringLiteral("α ≤ 5 € № ё"));
    m_document->setLine(2, TextLine, QStringLiteral("Вопрос 😀"));

    const QStringList listed = m_document->unencodableCharacters();
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed[0].contains(u"вопрос 2") && listed[0].contains(u"«α», «≤»") && !listed[0].contains(u"€"),
             qPrintable(listed[0]));
    QVERIFY2(listed[1].contains(u"вопрос 3") && listed[1].contains(u"😀"), qPrintable(listed[1]));
    // Save refuses while any character cannot be encoded; the failure must include every listed
    // entry, and neither the file nor a backup is written.
    const QString refusal = test::failureOf([&] { m_document->save(); });
    QVERIFY(refusal.contains(listed[0]) && refusal.contains(listed[1]));
    QCOMPARE(m_directory->read(kBank), original);
    QVERIFY(!m_directory->exists(BankDocument::backupName(kBank)));

    // The field holding them is among the question's findings.
    const qint64 optionLine = 2 + 1 * kRecordLines + FirstSlotLine + 2;
    const QList<bankcheck::Finding> findings = m_document->findings(1);
    QVERIFY(std::any_of(findings.begin(), findings.end(),
                        [&](const bankcheck::Finding &finding) { return finding.line == optionLine; }));

    // With the unencodable characters replaced, save goes through and the line is written in
    // cp1251, ended by CR LF.
    m_document->setLine(1, FirstSlotLine + 2, QStringLiteral("a <= 5 € № ё"));
    m_document->setLine(2, TextLine, QStringLiteral("Вопрос"));
    m_document->save();
    QVERIFY(m_directory->read(kBank).contains(QByteArray("a <= 5 \x88 \xb9 \xb8\r\n")));
}

void TestBankDocument::findingsFollowEachEdit()
{
    m_directory->write(kBank, threeQuestions());
    m_document->open(kBank);
    QCOMPARE(m_document->questionsWithFindings(), 0);
    // findingsChanged must fire on an edit that changes the findings.
    QSignalSpy changed(m_document.get(), &BankDocument::findingsChanged);

    const qint64 keyLine = 2 + 2 * kRecordLines + KeyLine;
    // This key gives question 3 one finding, on its key line, 2 + 2 × kRecordLines + KeyLine.
    m_document->setLine(2, KeyLine, QStringLiteral("5 0 0"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(m_document->questionsWithFindings(), 1);
    QCOMPARE(m_document->findings(2).size(), qsizetype(1));
    QCOMPARE(m_document->findings(2).first().line, keyLine);

    // Moved to the top, the question keeps its findings, now under its new number.
    m_document->moveQuestion(2, 1);
    m_document->moveQuestion(1, 0);
    // Two moves bring the question to row 0; its finding's message is renumbered to "вопрос 1" and
    // its line to 2 + KeyLine, and the row gets a background.
    QCOMPARE(m_document->findings(0).size(), qsizetype(1));
    QVERIFY(m_document->findings(0).first().message.startsWith(u"вопрос 1:"));
    QCOMPARE(m_document->findings(0).first().line, qint64(2 + KeyLine));
    QCOMPARE(m_document->index(0, 0).data(Qt::BackgroundRole).isValid(), true);

    // Setting the key to "4 0 0" clears the finding.
    m_document->setLine(0, KeyLine, QStringLiteral("4 0 0"));
    QCOMPARE(m_document->questionsWithFindings(), 0);
    // Removing the question and undoing the removal must not bring back findings for a question
    // that had none.
    m_document->removeQuestion(0);
    m_document->undoStack()->undo();
    QCOMPARE(m_document->allFindings().size(), qsizetype(0));
}

AOS_TEST_MAIN(TestBankDocument)
#include "tst_bankdocument.moc"
