#include "training/questionlist.h"

#include "bank/questionbank.h"
#include "training/questionlistwindow.h"
#include "widgets/modal.h"

#include <QLabel>

namespace aos::training {

void showQuestionList(QWidget *owner, const QString &bankFile, const QString &ruleSetTitle)
{
    QuestionListWindow list(owner);
    list.modeLabel->setText(QuestionListWindow::trainingMode());
    list.setRuleSetTitle(ruleSetTitle);
    list.bankFileLabel->setText(bankFile);
    const QuestionBank::Listing listing = QuestionBank(bankFile).questionTexts();
    list.setListHeading(QStringLiteral("№"), QStringLiteral("    Содержание вопроса"));
    list.fillQuestions(listing);
    showModal(&list);
}

} // namespace aos::training
