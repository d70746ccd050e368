#pragma once

#include "training/questionwindow.h"

#include <QList>

namespace aos {

class OptionText;

// A question window whose options are texts, one option box each, stacked under the
// question with the option's tick box at its left. Every option shows its whole text: the
// boxes grow with their texts and the options scroll when they need more room than the
// window has.
class TextQuestionWindow : public QuestionWindow
{
    Q_OBJECT

public:
    // The option boxes, option 1 first.
    const QList<OptionText *> &optionMemos() const { return m_optionMemos; }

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
    QList<OptionText *> m_optionMemos;
};

} // namespace aos
