#include "exam/examfiles.h"

#include "bank/numbers.h"
#include "exam/registeredexam.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"
#include "platform/safefile.h"
#include "platform/textfile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace aos::examfiles {
namespace {

constexpr qsizetype kRecordLines = QuestionBank::kRecordLines;

const QString kAnswerContinuation = u'\r' + QString(18, u' ');

// Every line of a text file, after the count line, as views into the reader's content.
std::vector<QByteArrayView> linesAfterCount(TextReader &reader, qint64 *count)
{
    *count = toNumber(reader.readLine());
    std::vector<QByteArrayView> lines;
    while (!reader.atEnd())
        lines.push_back(reader.readLineView());
    return lines;
}

// The 11 lines of record `place` (1-based) out of `lines`; lines past the end read empty.
void addRecord(TextLines &text, const std::vector<QByteArrayView> &lines, qint64 place)
{
    // A place far past the end (a count line near the 64-bit limit) is only empty lines;
    // its line number is not even computed.
    if (place < 1 || place - 1 > qint64(lines.size()) / kRecordLines) {
        for (qsizetype i = 0; i < kRecordLines; ++i)
            text.addRaw({});
        return;
    }
    const qint64 first = (place - 1) * kRecordLines;
    for (qint64 i = first; i < first + kRecordLines; ++i)
        text.addRaw(i >= 0 && i < qint64(lines.size()) ? lines[size_t(i)] : QByteArrayView());
}

// The exam question file without the record at `place`, or nothing when the place is
// outside its records.
std::optional<QByteArray> withoutQuestion(qint64 place)
{
    TextReader reader(kExamQuestionFile);
    qint64 count = 0;
    const std::vector<QByteArrayView> lines = linesAfterCount(reader, &count);
    if (place < 1 || place > count)
        return std::nullopt;

    TextLines text;
    text.add(QString::number(count - 1));
    // Records the count promises beyond the end of the file would only be empty lines.
    const qint64 present = (qint64(lines.size()) + kRecordLines - 1) / kRecordLines;
    for (qint64 record = 1; record <= std::min(count, std::max(present, place)); ++record) {
        if (record != place)
            addRecord(text, lines, record);
    }
    return text.bytes();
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
    TextLines text;
    bool closed = false;
    for (const Person &row : rows) {
        text.add(row.name);
        text.add(row.position);
        text.add(row.service);
        if (row.name.isEmpty()) {
            closed = true;
            break;
        }
    }
    if (!closed) {
        for (int line = 0; line < 3; ++line)
            text.add(u"");
    }
    safefile::replace(fileName, text.bytes());
}

void createExamQuestions(const QString &bankFile, const QList<qint64> &drawnPlaces)
{
    TextReader bank(bankFile);
    qint64 bankCount = 0;
    const std::vector<QByteArrayView> bankLines = linesAfterCount(bank, &bankCount);

    TextLines text;
    text.add(QString::number(drawnPlaces.size()));
    for (const qint64 place : drawnPlaces)
        addRecord(text, bankLines, place);
    // The exam before, if it stood registered, can no longer be continued: its questions go.
    clearRegisteredExam();
    safefile::replace(kExamQuestionFile, text.bytes());
}

QuestionBank examQuestions()
{
    return QuestionBank(kExamQuestionFile);
}

qint64 remainingCount()
{
    TextReader reader(kExamQuestionFile);
    return toNumber(reader.readLine());
}

void startResultLog(const QString &name, const QString &position)
{
    TextLines text;
    text.add(QString(u" Дата сдачи  " + clockformat::currentShortDate()));
    text.add(name);
    text.add(position);
    safefile::replace(kResultLog, text.bytes());
}

void writeExamineeName(const QString &name)
{
    TextLines text;
    text.add(name);
    safefile::replace(kExamineeFile, text.bytes());
}

QStringList answerBlockLines(const AnswerBlock &block)
{
    QString correct = block.correct.value(0);
    for (qsizetype i = 1; i < block.correct.size(); ++i)
        correct += kAnswerContinuation + block.correct[i];

    return {
        u" Время " + block.time,         u" Вопрос " + block.question,       u" Ответ был сделан " + block.answer,
        u" Правильный ответ " + correct, u" Оценка           " + block.mark, QString(40, u'='),
    };
}

void appendAnswerBlock(const AnswerBlock &block)
{
    safefile::Append(kResultLog, answerBlockBytes(block));
}

QByteArray answerBlockBytes(const AnswerBlock &block)
{
    TextLines text;
    for (const QString &line : answerBlockLines(block))
        text.add(line);
    return text.bytes();
}

void recordAnswer(const AnswerBlock &block, qint64 place)
{
    try {
        // The shorter exam question file is written first, so that a folder or file that
        // cannot take it fails the answer before anything is logged.
        std::optional<safefile::Replacement> removal;
        if (const std::optional<QByteArray> remaining = withoutQuestion(place))
            removal.emplace(kExamQuestionFile, *remaining);
        safefile::Append logged(kResultLog, answerBlockBytes(block));
        if (removal) {
            try {
                removal->commit();
            } catch (const AppError &) {
                logged.undo();
                throw;
            }
        }
    } catch (const AppError &error) {
        throw AppError(error.text() + u"\n\n" + notRecordedText());
    }
}

QString notRecordedText()
{
    return QStringLiteral("Ответ не записан. Ответьте на этот вопрос ещё раз.");
}

void removeExamQuestion(qint64 place)
{
    if (const std::optional<QByteArray> remaining = withoutQuestion(place))
        safefile::replace(kExamQuestionFile, *remaining);
}

} // namespace aos::examfiles
