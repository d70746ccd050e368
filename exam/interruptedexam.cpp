/*
 * Finds an exam that was broken off in the working directory and readies its files to go on. The
 * registration record, the result log and the examinee file must all name the same examinee before
 * anything counts as interrupted. readLog parses the log bytes in one pass, and
 * findInterruptedExam combines its result with the questions that still stand. prepareToContinue
 * then acts on the sizes and place that findInterruptedExam found, so the files must not change
 * between the two calls.
 */
#include "exam/interruptedexam.h"

#include "bank/questionbank.h"
#include "exam/examfiles.h"
#include "exam/registeredexam.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/safefile.h"
#include "platform/textfile.h"

#include <QFile>

namespace aos::examfiles {
namespace {

// What the result log holds, read from its bytes.
struct LogContent
{
    QString name; // header line 2; empty without a header
    QString date; // header line 1 after its label
    qint64 blocks = 0;
    qint64 wholeSize = 0;
    QString lastQuestion; // of the last whole block
    QString lastTime;     // of the last whole block
};

// Lines end at CR, and an LF right after it belongs to the same end. The first three lines are the
// header; after them, question and time lines are only taken when a closing line of 40 '='
// follows. For example, with three header lines of 20 bytes each, wholeSize is 60, and a block
// closed at byte 140 makes it 140 with blocks at 1.
LogContent readLog(const QByteArray &bytes)
{
    static const QByteArray dateLine = cp1251::encode(u" Дата сдачи");
    static const QByteArray questionLine = cp1251::encode(u" Вопрос ");
    static const QByteArray timeLine = cp1251::encode(u" Время ");
    static const QByteArray closingLine(40, '=');

    LogContent log;
    QByteArray pendingQuestion;
    QByteArray pendingTime;
    qsizetype position = 0;
    for (int line = 0; position < bytes.size(); ++line) {
        const qsizetype cr = bytes.indexOf('\r', position);
        if (cr < 0)
            break; // a line without its end was cut short
        const QByteArrayView text = QByteArrayView(bytes).sliced(position, cr - position);
        position = cr + 1;
        if (position < bytes.size() && bytes[position] == '\n')
            ++position;

        // A first line without the date label yields an empty LogContent; its empty name makes
        // findInterruptedExam return nothing.
        if (line == 0) {
            if (!text.startsWith(dateLine))
                return {};
            log.date = cp1251::decode(text.sliced(dateLine.size())).trimmed();
        }
        if (line == 1)
            log.name = cp1251::decode(text);
        // The header's end is the first whole size, so a log with a header but no blocks still has
        // a wholeSize above 0.
        if (line == 2)
            log.wholeSize = position;
        if (line < 3)
            continue;
        // Pending values of a block that is cut short are never copied into log, so they are not
        // counted as an answer.
        if (text.startsWith(timeLine)) {
            pendingTime = text.sliced(timeLine.size()).toByteArray();
        } else if (text.startsWith(questionLine)) {
            pendingQuestion = text.sliced(questionLine.size()).toByteArray();
        } else if (text == closingLine) {
            ++log.blocks;
            log.wholeSize = position;
            log.lastQuestion = cp1251::decode(pendingQuestion);
            log.lastTime = cp1251::decode(pendingTime).trimmed();
        }
    }
    if (log.wholeSize == 0)
        return {}; // no whole header
    return log;
}

// A missing or unreadable file gives empty bytes, which readLog turns into an empty LogContent.
QByteArray contentOf(QLatin1StringView fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

std::optional<InterruptedExam> findInterruptedExam()
{
    try {
        const std::optional<RegisteredExam> registered = readRegisteredExam();
        if (!registered)
            return std::nullopt;
        const QByteArray logBytes = contentOf(kResultLog);
        const LogContent log = readLog(logBytes);
        // An empty name means the log had no whole header.
        if (log.name.isEmpty() || log.name != registered->examinee
            || TextReader(QString(kExamineeFile)).readLine() != log.name)
            return std::nullopt;

        InterruptedExam exam;
        exam.exam = registered->exam;
        exam.ruleSet = registered->ruleSet;
        exam.name = log.name;
        exam.date = log.date;
        exam.lastAnswerAt = log.lastTime;
        exam.answered = log.blocks;
        exam.wholeLogSize = log.wholeSize;
        exam.logSize = logBytes.size();
        // remaining starts at the count of questions still listed for the exam.
        const QuestionBank::Listing questions = examQuestions().questionTexts();
        exam.remaining = questions.count;
        // If the last logged question still stands, the run stopped after logging its answer but
        // before removing the question. Its 1-based place is kept and it is not counted as
        // remaining: with texts A, B, C and B logged last, loggedPlace is 2 and remaining is 2.
        if (log.blocks > 0) {
            const qsizetype logged = questions.texts.indexOf(log.lastQuestion);
            if (logged >= 0) {
                exam.loggedPlace = logged + 1;
                --exam.remaining;
            }
        }
        // With nothing left to ask, there is nothing to continue.
        if (exam.remaining <= 0)
            return std::nullopt;
        return exam;
    } catch (const AppError &) {
        return std::nullopt;
    }
}

void prepareToContinue(const InterruptedExam &exam)
{
    // The log is read again and cut back to the end of its last whole block, which drops a block
    // cut short.
    if (exam.logSize > exam.wholeLogSize)
        safefile::replace(QString(kResultLog), contentOf(kResultLog).left(exam.wholeLogSize));
    if (exam.loggedPlace > 0)
        removeExamQuestion(exam.loggedPlace);
}

QString continueQuestion(const InterruptedExam &exam)
{
    // The instructor tells the exam broken off from an old one by its day and its last answer.
    const QString when = exam.lastAnswerAt.isEmpty() ? QStringLiteral("Начат %1, ответов ещё не было.").arg(exam.date)
                                                     : QStringLiteral("Начат %1, последний ответ записан в %2.")
                                                           .arg(exam.date, exam.lastAnswerAt);
    // The name and when fill %1 and %2 in one call; the two numbers follow in separate calls for
    // %3 and %4.
    return QStringLiteral("Экзамен прерван: %1.\n%2\nЗаписано ответов: %3, осталось вопросов: %4.\n\n"
                          "Продолжить этот экзамен? «Да» — продолжить, «Нет» — начать новый.")
        .arg(exam.name, when)
        .arg(exam.answered)
        .arg(exam.remaining);
}

} // namespace aos::examfiles
