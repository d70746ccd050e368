/*
 * Opens the exam question the examinee chose in the question list. It reads the count of remaining
 * questions from the exam question file and ends the run when that count is 0. Otherwise the
 * session opens the chosen question from the same file, and the question is loaded into the exam
 * window its type names.
 */
#include "control/examdispatch.h"

#include "bank/numbers.h"
#include "control/examwindow.h"
#include "exam/examfiles.h"
#include "exam/session.h"
#include "platform/interaction.h"
#include "platform/textfile.h"
#include "training/questionlistwindow.h"
#include "widgets/windowregistry.h"

namespace aos {

void dispatchExamQuestion(QuestionListWindow &list)
{
    exam::Session *session = exam::Session::current();
    if (!session)
        return;
    TextReader examFile{QString(examfiles::kExamQuestionFile)};
    // The first line of the file is the count; the reader then stays past it for openQuestion.
    const qint64 remaining = toNumber(examFile.readLine());

    // One question per showing of the list.
    list.setMode(QuestionListWindow::Mode::ExamQuestionOpened);
    // With 0 remaining, the list is closed and the run ends without opening a question.
    if (remaining == 0) {
        list.close();
        interaction().endApplication();
        return;
    }

    const exam::Question *question = session->openQuestion(examFile, toNumber(list.chosenNumber()), list.chosenText(),
                                                           list.ruleSetTitle());
    // No window is shown when the session opens no question or the type names no registered
    // ExamWindow. The chosen text is cleared in either case.
    auto *window = question ? qobject_cast<ExamWindow *>(windows::instance(QString(question->type->examWindow)))
                            : nullptr;
    if (window) {
        window->show();
        window->raise();
        window->loadQuestion(*question, session->examineeName());
    }
    list.clearChosenText();
}

} // namespace aos
