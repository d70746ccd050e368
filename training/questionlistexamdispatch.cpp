/*
 * Defines the list window's exam dispatch apart from its other members, handing the window to the
 * exam dispatcher.
 */
#include "training/questionlistwindow.h"

#include "control/examdispatch.h"

void QuestionListWindow::examDispatch()
{
    aos::dispatchExamQuestion(*this);
}
