#pragma once

#include <QString>

#include <functional>

class QWidget;

// The way from the analysis to the bank editor, which sits above this folder: the composition
// root installs how a bank opens in the editor at one of its questions.
namespace aos::analysisview {

// Opens the bank file `bankPath` in the editor at record `place` (1-based), over `parent`.
using QuestionEditorOpener = std::function<void(const QString &bankPath, qint64 place, QWidget *parent)>;

void setQuestionEditorOpener(QuestionEditorOpener opener);
// Opens the question; throws AppError when no editor is installed or the bank cannot be opened.
void openQuestionInEditor(const QString &bankPath, qint64 place, QWidget *parent);

} // namespace aos::analysisview
