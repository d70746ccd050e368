#include "training/multipleanswerquestionwindow.h"

#include "widgets/optiontext.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

namespace aos {

using namespace Qt::StringLiterals;

MultipleAnswerQuestionWindow::MultipleAnswerQuestionWindow(QWidget *parent)
    : TextQuestionWindow({"TBasic_Dialog6_multy"_L1,
                          QStringLiteral("Basic_Dialog6_multy"),
                          {"Memo2"_L1, "Memo3"_L1, "Memo4"_L1, "Memo5"_L1, "Memo6"_L1, "Memo7"_L1}},
                         parent)
{
    setSizeableOuterSize(595, 539);
}

void MultipleAnswerQuestionWindow::tickHandling(int option)
{
    // The question has no such option: its box can never be ticked.
    if (optionMemos().at(option - 1)->toPlainText().isEmpty())
        optionBoxes().at(option - 1)->setCheckState(Qt::Unchecked);
}

void MultipleAnswerQuestionWindow::verdict()
{
    setStatus(neutralColour(), QString());
    // Only the used keys count, and they are expected first: keys 0, 3, 0 make one right
    // option whose number is key 1, 0, which no box has.
    const AnswerKey &key = answerKey();
    const int firstKeys[] = {key.key1, key.key2, key.key3};
    const auto rightOptions = std::count_if(std::begin(firstKeys), std::end(firstKeys), [](int k) { return k > 0; });
    if (rightOptions == 0)
        return;
    bool right = tickedCount() == rightOptions;
    for (qsizetype k = 0; k < rightOptions && right; ++k)
        right = firstKeys[k] >= 1 && firstKeys[k] <= optionCount() && isTicked(firstKeys[k]);
    if (right) {
        setStatus(rightColour(), rightText());
    } else {
        setStatus(wrongColour(), wrongText());
        untickAll();
    }
}

void MultipleAnswerQuestionWindow::statusUpkeep()
{
    // The verdict stays on screen until the next "OТВЕТ" or "ЗАКОНЧИТЬ".
}

} // namespace aos
