/*
 * Builds the six-option formula question window. In the option grid, boxes sit in columns 0 and 4,
 * formula boxes beside them in columns 1 and 5, and two sunken dividers in columns 2 and 3.
 * formulaEdits() makes the formula boxes lazily, at polish time or on the first fill, and caches
 * them. fillOption loads one RTF file into each box. emptyContent does nothing, so the content
 * stays until the next question.
 */
#include "training/formulaquestionwindow.h"

#include "platform/formuladrawing.h"
#include "platform/rtfreader.h"
#include "widgets/formkit.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QTextEdit>

namespace aos {

using namespace Qt::StringLiterals;

namespace {

QFrame *columnDivider(QWidget *parent, const QString &name)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bevel->setFixedWidth(3);
    return bevel;
}

} // namespace

FormulaQuestionWindow::FormulaQuestionWindow(QWidget *parent)
    : QuestionWindow("TBasic_Dialog6_equation"_L1, QStringLiteral("Basic_Dialog6_equation"), parent)
{
    questionText->setMaximumWidth(443);
    // Two columns of three options: box, formula | dividers | box, formula.
    leftDividerFrame = columnDivider(contentPanel, QStringLiteral("Bevel2"));
    rightDividerFrame = columnDivider(contentPanel, QStringLiteral("Bevel3"));
    // Each divider spans rows 0 to 2, the full height of the three option rows.
    optionArea()->addWidget(leftDividerFrame, 0, 2, 3, 1);
    optionArea()->addWidget(rightDividerFrame, 0, 3, 3, 1);
    // Column 5, the right-hand formula column, takes all spare width.
    optionArea()->setColumnStretch(5, 1);
    for (int option = 1; option <= 6; ++option) {
        // Maps an option to its cell: option 5 goes to row (5-1)%3 = 1, column 4; option 2 goes to
        // row 1, column 0.
        const int row = (option - 1) % 3;
        const int column = option <= 3 ? 0 : 4;
        optionArea()->addWidget(createOptionBox(), row, column);
    }
    // Makes the formula boxes when the window is first polished, so they exist before it is shown.
    form::whenWindowPolished(this, [this] { formulaEdits(); });
    setFixedClientSize(687, 534);
}

QList<QTextEdit *> FormulaQuestionWindow::formulaEdits()
{
    // Once made, the same six boxes are returned on every later call; they are never built twice.
    if (!m_formulaEdits.isEmpty())
        return m_formulaEdits;
    for (int option = 1; option <= 6; ++option) {
        auto *edit = new QTextEdit(contentPanel);
        edit->setObjectName(QStringLiteral("RichEdit%1").arg(option));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lines break at the width drawFormula() lays a formula out in, so that the bank
        // checker's drawings are the formulas as trainees see them.
        edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit->setLineWrapColumnOrWidth(kFormulaTextWidth);
        edit->setMaximumWidth(295);
        edit->setMinimumHeight(60);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, Qt::white);
        edit->setPalette(palette);
        const int row = (option - 1) % 3;
        const int column = option <= 3 ? 0 : 4;
        // A formula sits one column right of its box; option 4 goes to row 0, column 5.
        optionArea()->addWidget(edit, row, column + 1);
        m_formulaEdits.append(edit);
    }
    return m_formulaEdits;
}

void FormulaQuestionWindow::fillOption(int option, const QString &slotLine)
{
    // Options are numbered from 1, so `option` must be 1 to 6.
    QTextEdit *edit = formulaEdits().at(option - 1);
    // Emptied first, so the file is loaded into a blank document.
    edit->clear();
    loadRtfFile(slotLine, edit->document());
}

void FormulaQuestionWindow::emptyContent()
{
    // The question and the formulas stay until the next question replaces them.
}

} // namespace aos
