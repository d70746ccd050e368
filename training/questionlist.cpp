/*
 * Opens a bank's question list in training mode as a modal dialog. The dialog lives on the stack
 * and is destroyed when the modal call returns.
 */
#include "training/questionlist.h"

#include "bank/questionbank.h"
#include "training/questionlistwindow.h"
#include "widgets/modal.h"

#include <QLabel>

namespace aos::training {

void showQuestionList(QWidget *owner, const QString &bankFile, const QString &ruleSetTitle)
{
    QuestionListWindow list(owner);
    list.setMode(QuestionListWindow::Mode::Training);
    list.setRuleSetTitle(ruleSetTitle);
    list.setBankFile(bankFile);
    // The bank is read after the mode, title and file are set, but before the list is filled or
    // shown.
    const QuestionBank::Listing listing = QuestionBank(bankFile).questionTexts();
    list.setListHeading(QStringLiteral("№"), QStringLiteral("    Содержание вопроса"));
    list.fillQuestions(listing);
    showModal(&list);
}

} // namespace aos::training
