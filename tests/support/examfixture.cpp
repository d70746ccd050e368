/*
 * Makes the fixtures that exam tests need. It writes question files and result-log headers as
 * code-page-1251 bytes, writes a registered-exam record into the current working directory, and
 * builds answer blocks that match the numbered sample records of bankfixture.
 */
#include "support/examfixture.h"

#include "exam/registeredexam.h"

#include "platform/clockformat.h"
#include "support/bankfixture.h"
#include "support/workingdirectory.h"

namespace aos::test {

QByteArray examQuestionFile(const QList<int> &numbers)
{
    return cp1251Lines(bankLines(numberedRecords(numbers)));
}

QByteArray resultLogHeader(const QString &name, const QString &position)
{
    // The date is taken from the clock when this runs, so the header matches only a log begun on
    // the same day.
    return cp1251Lines({" Дата сдачи  " + clockformat::currentShortDate(), name, position});
}

QUuid markRegistered(const QString &name)
{
    const QUuid exam = QUuid::createUuid();
    examfiles::writeRegisteredExam({exam, name, QStringLiteral("bou"), QStringLiteral("Правила техники безопасности"),
                                    QDateTime::currentDateTimeUtc()});
    return exam;
}

examfiles::AnswerBlock sampleAnswer(int k, bool right, const QString &time)
{
    // Option 2 is the right answer, matching the default key "2 0 0" of numberedRecord; a wrong
    // answer picks option 1 instead.
    return {time,
            QStringLiteral("Вопрос %1").arg(k),
            QStringLiteral("Ответ %1.%2").arg(k).arg(right ? 2 : 1),
            {QStringLiteral("Ответ %1.2").arg(k)},
            right ? QStringLiteral("Верно") : QStringLiteral("Ошибка")};
}

} // namespace aos::test
