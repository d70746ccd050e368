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
    qint64 blocks = 0;
    qint64 wholeSize = 0;
    QString lastQuestion; // of the last whole block
};

LogContent readLog(const QByteArray &bytes)
{
    static const QByteArray dateLine = cp1251::encode(u" Дата сдачи");
    static const QByteArray questionLine = cp1251::encode(u" Вопрос ");
    static const QByteArray closingLine(40, '=');

    LogContent log;
    QByteArray pendingQuestion;
    qsizetype position = 0;
    for (int line = 0; position < bytes.size(); ++line) {
        const qsizetype cr = bytes.indexOf('\r', position);
        if (cr < 0)
            break; // a line without its end was cut short
        const QByteArrayView text = QByteArrayView(bytes).sliced(position, cr - position);
        position = cr + 1;
        if (position < bytes.size() && bytes[position] == '\n')
            ++position;

        if (line == 0 && !text.startsWith(dateLine))
            return {};
        if (line == 1)
            log.name = cp1251::decode(text);
        if (line == 2)
            log.wholeSize = position;
        if (line < 3)
            continue;
        if (text.startsWith(questionLine)) {
            pendingQuestion = text.sliced(questionLine.size()).toByteArray();
        } else if (text == closingLine) {
            ++log.blocks;
            log.wholeSize = position;
            log.lastQuestion = cp1251::decode(pendingQuestion);
        }
    }
    if (log.wholeSize == 0)
        return {}; // no whole header
    return log;
}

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
        if (log.name.isEmpty() || log.name != registered->examinee
            || TextReader(QString(kExamineeFile)).readLine() != log.name)
            return std::nullopt;

        InterruptedExam exam;
        exam.exam = registered->exam;
        exam.ruleSet = registered->ruleSet;
        exam.name = log.name;
        exam.answered = log.blocks;
        exam.wholeLogSize = log.wholeSize;
        exam.logSize = logBytes.size();
        const QuestionBank::Listing questions = examQuestions().questionTexts();
        exam.remaining = questions.count;
        if (log.blocks > 0) {
            const qsizetype logged = questions.texts.indexOf(log.lastQuestion);
            if (logged >= 0) {
                exam.loggedPlace = logged + 1;
                --exam.remaining;
            }
        }
        if (exam.remaining <= 0)
            return std::nullopt;
        return exam;
    } catch (const AppError &) {
        return std::nullopt;
    }
}

void prepareToContinue(const InterruptedExam &exam)
{
    if (exam.logSize > exam.wholeLogSize)
        safefile::replace(QString(kResultLog), contentOf(kResultLog).left(exam.wholeLogSize));
    if (exam.loggedPlace > 0)
        removeExamQuestion(exam.loggedPlace);
}

QString continueQuestion(const InterruptedExam &exam)
{
    return QStringLiteral("Экзамен прерван: %1.\nЗаписано ответов: %2, осталось вопросов: %3.\n\n"
                          "Продолжить этот экзамен? «Нет» — начать новый.")
        .arg(exam.name)
        .arg(exam.answered)
        .arg(exam.remaining);
}

} // namespace aos::examfiles
