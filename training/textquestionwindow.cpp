#include "training/textquestionwindow.h"

#include "widgets/formkit.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>

namespace aos {

TextQuestionWindow::TextQuestionWindow(const Design &design, QWidget *parent)
    : QuestionWindow(design.designedName, design.caption, parent)
{
    questionText->setMaximumWidth(design.questionWidth);
    const QFont optionFont = form::font(QStringLiteral("MS Sans Serif"), 11, form::Bold);
    int row = 0;
    for (QLatin1StringView name : design.memoNames) {
        QCheckBox *box = createOptionBox();
        auto *memo = form::named(new WholeLinesTextView(contentPanel), name);
        memo->setFont(optionFont);
        memo->setMaximumWidth(design.optionWidth);
        memo->setMinimumHeight(30);
        memo->setMaximumHeight(41);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, QColor(99, 177, 177));
        memo->setPalette(palette);
        if (design.centredOptions)
            memo->setAlignment(Qt::AlignHCenter);
        optionArea()->addWidget(box, row, 0);
        // Beside its box at any width (a centred design centres the text within the box).
        optionArea()->addWidget(memo, row, 1);
        ++row;
        m_optionMemos.append(memo);
    }
}

void TextQuestionWindow::fillOption(int option, const QString &slotLine)
{
    m_optionMemos.at(option - 1)->setPlainText(slotLine);
}

void TextQuestionWindow::emptyContent()
{
    QuestionWindow::emptyContent();
    for (WholeLinesTextView *memo : std::as_const(m_optionMemos))
        memo->clear();
}

} // namespace aos
