#pragma once

namespace aos {

class QuestionListWindow;

// Hands the question chosen in the question list, in knowledge-control mode, to its exam
// window: reads its record from the exam question file by its place, shows the window its
// dialog type name selects and fills it. Once a question has been dispatched the list opens
// no further one until the continue window shows it again. When no question is left the run
// ends.
void dispatchExamQuestion(QuestionListWindow &list);

} // namespace aos
