#pragma once

#include "editor/bankdocument.h"

namespace aos {
class QuestionWindow;
}

namespace aos::editor {

// Shows a question in the training window of its type, filled the way the question list
// fills it, so that ticking options and "OТВЕТ" give the verdicts a trainee will get.
// Returns that window, or null when the type opens none or no window set lives. Throws
// AppError when a key or a file of the question cannot be read; the window then shows what
// it was given up to there, as in training.
QuestionWindow *previewQuestion(const RecordLines &lines, int number);

} // namespace aos::editor
