/*
 * Turns the instructor's count field into a question count, draws distinct question places by
 * redrawing any repeat, and picks the Russian word for a count.
 */
#include "exam/questiondraw.h"

#include "bank/numbers.h"

#include <QSet>
#include <QTime>

#include <algorithm>

namespace aos {

QuestionCount questionCount(QStringView fieldText, qint64 bankSize)
{
    QuestionCount result;
    // A negative count becomes 0, then the count is capped at half the bank: a field of "10" with
    // a bank of 7 gives 3.
    result.count = std::max<qint64>(0, toNumber(fieldText));
    result.count = std::min(result.count, bankSize / 2);
    // The default is not halved, only bounded by the bank: a bank of 4 gives 3, and a bank of 2
    // gives 2.
    if (fieldText.isEmpty()) {
        result.count = std::min(kDefaultQuestionCount, std::max<qint64>(0, bankSize));
        result.defaulted = true;
    }
    return result;
}

QList<qint64> drawQuestions(qint64 bankSize, qint64 count, QRandomGenerator &random)
{
    Q_ASSERT(count <= bankSize);
    QList<qint64> drawn;
    drawn.reserve(count);
    QSet<qint64> taken;
    taken.reserve(count);
    // Repeats are drawn again, so the loop ends only because count does not exceed bankSize.
    while (drawn.size() < count) {
        const qint64 place = random.bounded(bankSize) + 1;
        if (!taken.contains(place)) {
            taken.insert(place);
            drawn.append(place);
        }
    }
    return drawn;
}

QRandomGenerator clockSeededGenerator()
{
    return QRandomGenerator(quint32(QTime::currentTime().msecsSinceStartOfDay()));
}

QString questionsWord(qint64 count)
{
    const qint64 lastTwo = (count < 0 ? -count : count) % 100;
    const qint64 last = lastTwo % 10;
    // 11 to 14 are checked before the last digit, so 12 takes "вопросов" while 22 takes "вопроса".
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("вопросов");
    if (last == 1)
        return QStringLiteral("вопрос");
    if (last >= 2 && last <= 4)
        return QStringLiteral("вопроса");
    return QStringLiteral("вопросов");
}

} // namespace aos
