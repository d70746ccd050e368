/*
 * Converts between a question's key line and the set of ticked options, sorting and removing
 * duplicates in both directions.
 */
#include "editor/answerticks.h"

#include "bank/answerkey.h"

#include <algorithm>

namespace aos::editor {

QList<int> tickedOptions(const QString &keyLine, int optionCount)
{
    const AnswerKey key = answerKeyFromLine(keyLine);
    QList<int> ticked;
    // Zeros and numbers out of range drop out: key numbers 3, 1, 3 with four options give [1, 3].
    for (const int option : {key.key1, key.key2, key.key3}) {
        if (option >= 1 && option <= optionCount && !ticked.contains(option))
            ticked.append(option);
    }
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

QString keyLineFromTicks(QList<int> ticked)
{
    std::sort(ticked.begin(), ticked.end());
    ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
    QStringList numbers;
    // Ticks [4, 1, 6, 2] become "1 2 4"; the 6 is dropped.
    for (int i = 0; i < kMostRightAnswers; ++i)
        numbers.append(QString::number(i < ticked.size() ? ticked[i] : 0));
    return numbers.join(u' ');
}

} // namespace aos::editor
