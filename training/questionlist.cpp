#include "training/questionlist.h"

#include "app/modal.h"
#include "bank/questionbank.h"
#include "training/tform2.h"

#include <QLabel>

namespace aos::training {

void showQuestionList(QWidget *owner, const QString &bankFile, const QString &ruleSetTitle)
{
    TForm2 list(owner);
    list.Label15->setText(TForm2::trainingMode());
    list.Label5->setText(ruleSetTitle);
    list.Label16->setText(bankFile);
    const QuestionBank::Listing listing = QuestionBank(bankFile).questionTexts();
    list.setListHeading(QStringLiteral("№"), QStringLiteral("    Содержание вопроса"));
    list.fillQuestions(listing);
    showModal(&list);
}

} // namespace aos::training
