#pragma once

#include "training/questionwindow.h"

#include <QList>

namespace aos {

class WholeLinesTextView;

// A question window whose options are texts, one option box each, stacked under the
// question with the option's tick box at its left.
class TextQuestionWindow : public QuestionWindow
{
    Q_OBJECT

public:
    // The option boxes, option 1 first.
    const QList<WholeLinesTextView *> &optionMemos() const { return m_optionMemos; }

    void fillOption(int option, const QString &slotLine) override;

protected:
    struct Design
    {
        QLatin1StringView designedName;
        QString caption;
        // The names of the option boxes in option order (the three-option windows skip "Memo4").
        QList<QLatin1StringView> memoNames;
        int optionWidth = 517;
        bool centredOptions = false;
        int questionWidth = 425;
    };
    TextQuestionWindow(const Design &design, QWidget *parent = nullptr);

    // Empties the question and every option box.
    void emptyContent() override;

private:
    QList<WholeLinesTextView *> m_optionMemos;
};

} // namespace aos
