/*
 * Hands the whole question list window to aos::dispatchExamQuestion, which does the exam-mode work
 * for BitBtn2Click.
 */
#include "training/tform2.h"

#include "control/examdispatch.h"

void TForm2::examDispatch()
{
    aos::dispatchExamQuestion(*this);
}
