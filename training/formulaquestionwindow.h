#pragma once

#include "training/questionwindow.h"

#include <QList>

class QFrame;
class QTextEdit;

namespace aos {

// The training window for questions whose six options are formulas, each loaded from its
// own RTF file (dialog type "Formula_Dialog6"). It judges as the six-option window does;
// "ЗАКОНЧИТЬ" unticks and hides it but leaves the question and the formulas until the
// next question.
class FormulaQuestionWindow : public QuestionWindow
{
    Q_OBJECT

public:
    explicit FormulaQuestionWindow(QWidget *parent = nullptr);

    // The formula boxes, option 1 first: options 1..3 in the left column, 4..6 in the
    // right one (the boxes named "RichEdit1".."RichEdit6"). Rich text boxes are costly to
    // make, so they are made when the window is first polished, just before it is first
    // shown, or first filled, or asked for here.
    QList<QTextEdit *> formulaEdits();
    QFrame *leftDividerFrame;
    QFrame *rightDividerFrame;

    // Empties the option's box and loads the RTF file named by `slotLine` into it.
    void fillOption(int option, const QString &slotLine) override;

protected:
    void emptyContent() override;

private:
    QList<QTextEdit *> m_formulaEdits; // empty until made
};

} // namespace aos
