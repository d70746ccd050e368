#include "control/examdispatch.h"

#include "app/windowset.h"
#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "bank/numbers.h"
#include "bank/questionbank.h"
#include "control/examfiles.h"
#include "control/examwindow.h"
#include "platform/interaction.h"
#include "platform/textfile.h"
#include "training/questionlistwindow.h"

#include <QLabel>
#include <QLineEdit>

namespace aos {

void dispatchExamQuestion(QuestionListWindow &list)
{
    const qint64 place = toNumber(list.chosenNumber());
    TextReader exam{QString(examfiles::kExamQuestionFile)};
    const qint64 remaining = toNumber(exam.readLine());

    // One question per showing of the list.
    list.modeLabel->setText(QStringLiteral("-1"));
    if (remaining == 0) {
        list.close();
        interaction().endApplication();
        return;
    }

    if (place > 1)
        exam.skipLines((place - 1) * QuestionBank::kRecordLines);
    exam.readLine(); // the question text: the list's chosen text is shown instead
    const DialogType *type = findDialogType(exam.readLine());
    auto *window = type && type->examinable()
                       ? qobject_cast<ExamWindow *>(windows::instance(QString(type->examWindow)))
                       : nullptr;
    if (window) {
        window->show();
        window->raise();
        ExamWindow::Question question{answerKeyFromLine(exam.readLine()),
                                      list.chosenNumber(),
                                      list.chosenText(),
                                      list.ruleSetTitleLabel->text(),
                                      list.examineeNameEdit->text(),
                                      list.examRelayLabel->text(),
                                      {}};
        for (int option = 1; option <= type->optionCount; ++option)
            question.options << exam.readLine();
        window->loadQuestion(question);
    }
    list.clearChosenText();
}

} // namespace aos
