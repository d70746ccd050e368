#include "training/textquestionwindow.h"

#include "widgets/formkit.h"
#include "widgets/optiontext.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScrollArea>

namespace aos {

TextQuestionWindow::TextQuestionWindow(const Design &design, QWidget *parent)
    : QuestionWindow(design.designedName, design.caption, parent)
{
    questionText->setMaximumWidth(design.questionWidth);
    const QFont optionFont = form::font(QStringLiteral("MS Sans Serif"), 11, form::Bold);
    const OptionScroller options = optionScroller(contentPanel);
    int row = 0;
    for (QLatin1StringView name : design.memoNames) {
        QCheckBox *box = createOptionBox();
        auto *memo = form::named(new OptionText(QColor(99, 177, 177), Qt::black, contentPanel), name);
        memo->setFont(optionFont);
        memo->setMaximumWidth(design.optionWidth);
        memo->setMinimumHeight(30);
        if (design.centredOptions)
            memo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The box stands by the option's first line, however many lines it takes.
        options.grid->addWidget(box, row, 0, Qt::AlignTop);
        // Beside its box at any width: the options keep to the left, the room to spare is
        // on their right.
        options.grid->addWidget(memo, row, 1, Qt::AlignLeft);
        ++row;
        m_optionMemos.append(memo);
    }
    // Short options stay as tall as their texts, at the top of the area; the width to spare
    // goes to the options' column, so that each stays beside its box.
    options.grid->setRowStretch(row, 1);
    options.grid->setColumnStretch(1, 1);
    optionArea()->addWidget(options.area, 0, 0, 1, 2);
}

void TextQuestionWindow::fillOption(int option, const QString &slotLine)
{
    m_optionMemos.at(option - 1)->setPlainText(slotLine);
}

void TextQuestionWindow::emptyContent()
{
    QuestionWindow::emptyContent();
    for (OptionText *memo : std::as_const(m_optionMemos))
        memo->clear();
}

} // namespace aos
