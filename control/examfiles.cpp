/*
 * Reads and writes the plain text files of knowledge control: the category's staff list, the exam
 * question file drawn from a bank, the result log and the examinee name file. Question files hold
 * a count line and then records of kRecordLines lines each, and a question is addressed by its
 * 1-based place. Whole lists are written to a temporary file first and swapped in with
 * replaceFile. The result log is started once and then appended to after each answer.
 */
#include "control/examfiles.h"

#include "bank/numbers.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"
#include "platform/filereplace.h"
#include "platform/interaction.h"
#include "platform/textfile.h"

#include <algorithm>
#include <vector>

namespace aos::examfiles {
namespace {

constexpr qsizetype kRecordLines = QuestionBank::kRecordLines;

// Joins several correct answers into one log line; the 18 spaces match the width of the "
// Правильный ответ " label, so each further answer starts under the first.
const QString kAnswerContinuation = u'\r' + QString(18, u' ');

// Every line of a text file, after the count line, as views into the reader's content.
std::vector<QByteArrayView> linesAfterCount(TextReader &reader, qint64 *count)
{
    *count = toNumber(reader.readLine());
    // The views point into the reader's content, so they stay usable only while the reader lives;
    // each caller keeps its reader alive until writing is done.
    std::vector<QByteArrayView> lines;
    while (!reader.atEnd())
        lines.push_back(reader.readLineView());
    return lines;
}

// The 11 lines of record `place` (1-based) out of `lines`; lines past the end read empty.
void writeRecord(TextWriter &writer, const std::vector<QByteArrayView> &lines, qint64 place)
{
    const qint64 first = (place - 1) * kRecordLines;
    for (qint64 i = first; i < first + kRecordLines; ++i)
        writer.writeRawLine(i >= 0 && i < qint64(lines.size()) ? lines[size_t(i)] : QByteArrayView());
}

} // namespace

QString staffListFile(QStringView categoryKey)
{
    return categoryKey + u"_surname.txt";
}

QList<Person> loadStaffList(const QString &fileName)
{
    TextReader reader(fileName);
    QList<Person> persons;
    // Three lines per person, stopping at the first empty name or at the end of the file, so the
    // empty-name record that saveStaffList writes ends the list.
    while (!reader.atEnd()) {
        Person person;
        person.name = reader.readLine();
        if (person.name.isEmpty())
            break;
        person.position = reader.readLine();
        person.service = reader.readLine();
        persons.append(person);
    }
    return persons;
}

void saveStaffList(const QString &fileName, const QList<Person> &rows)
{
    const QString temporary = kStaffListTemporary;
    TextWriter writer(temporary);
    bool closed = false;
    for (const Person &row : rows) {
        writer.writeLine(row.name);
        writer.writeLine(row.position);
        writer.writeLine(row.service);
        // A row with an empty name is written and then ends the file, so later rows are not saved.
        // Without such a row, three empty lines are added as the closing record: for rows A, B and
        // an empty third, nine lines are written and nothing is added.
        if (row.name.isEmpty()) {
            closed = true;
            break;
        }
    }
    if (!closed) {
        for (int line = 0; line < 3; ++line)
            writer.writeLine(u"");
    }
    writer.closeDurably();

    // On failure both file names go into the message, which reaches the caller as an AppError.
    if (!replaceFile(temporary, fileName)) {
        throw AppError(QStringLiteral("Список не записан: не удалось заменить файл %1 файлом %2. "
                                      "Прежний список сохранён без изменений.")
                           .arg(fileName, temporary));
    }
}

void createExamQuestions(const QString &bankFile, const QList<qint64> &drawnPlaces)
{
    TextReader bank(bankFile);
    qint64 bankCount = 0;
    const std::vector<QByteArrayView> bankLines = linesAfterCount(bank, &bankCount);

    const QString temporary = kExamQuestionTemporary;
    TextWriter writer(temporary);
    // The new count is the number of places drawn, and records follow in draw order, so record k
    // of the exam file is the k-th drawn question.
    writer.writeLine(QString::number(drawnPlaces.size()));
    for (const qint64 place : drawnPlaces)
        writeRecord(writer, bankLines, place);
    writer.closeDurably();

    if (!replaceFile(temporary, kExamQuestionFile))
        throw AppError(QStringLiteral("Error"));
}

QuestionBank examQuestions()
{
    return QuestionBank(kExamQuestionFile);
}

qint64 remainingCount()
{
    // Only the count line is read; removeExamQuestion lowers it by one for each question taken
    // out.
    TextReader reader(kExamQuestionFile);
    return toNumber(reader.readLine());
}

void startResultLog(const QString &name, const QString &position)
{
    TextWriter writer(kResultLog);
    writer.writeLine(QString(u" Дата сдачи  " + clockformat::currentShortDate()));
    writer.writeLine(name);
    writer.writeLine(position);
    writer.closeDurably();
}

void writeExamineeName(const QString &name)
{
    TextWriter writer(kExamineeFile);
    writer.writeLine(name);
    writer.closeDurably();
}

QStringList answerBlockLines(const AnswerBlock &block)
{
    QString correct = block.correct.value(0);
    for (qsizetype i = 1; i < block.correct.size(); ++i)
        correct += kAnswerContinuation + block.correct[i];

    return {
        u" Время " + block.time,
        u" Вопрос " + block.question,
        u" Ответ был сделан " + block.answer,
        u" Правильный ответ " + correct,
        u" Оценка           " + block.mark,
        QString(40, u'='),
    };
}

void appendAnswerBlock(const AnswerBlock &block)
{
    TextWriter writer(kResultLog, TextWriter::Mode::Append);
    for (const QString &line : answerBlockLines(block))
        writer.writeLine(line);
    writer.closeDurably();
}

void removeExamQuestion(qint64 place)
{
    TextReader reader(kExamQuestionFile);
    qint64 count = 0;
    const std::vector<QByteArrayView> lines = linesAfterCount(reader, &count);
    if (place < 1 || place > count)
        return;

    const QString temporary = kExamQuestionTemporary;
    TextWriter writer(temporary);
    writer.writeLine(QString::number(count - 1));
    // Records the count promises beyond the end of the file would only be empty lines.
    const qint64 present = (qint64(lines.size()) + kRecordLines - 1) / kRecordLines;
    // With count 5 and 33 lines after it, present is 3. Removing place 2 writes records 1 and 3
    // under a count of 4. Removing place 5 runs to 5 and writes records 1 to 4, the fourth as
    // empty lines.
    for (qint64 record = 1; record <= std::min(count, std::max(present, place)); ++record) {
        if (record != place)
            writeRecord(writer, lines, record);
    }
    writer.closeDurably();

    // A failed replace is shown as a message rather than thrown, so the caller goes on.
    if (!replaceFile(temporary, kExamQuestionFile))
        interaction().showMessage(QStringLiteral("Error"));
}

} // namespace aos::examfiles
