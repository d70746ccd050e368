/*
 * Keeps one process-wide opener function, installed through setQuestionEditorOpener, and passes
 * each openQuestionInEditor call to it once its arguments have been checked.
 */
#include "analysiswindow/questioneditor.h"

#include "platform/apperror.h"

namespace aos::analysisview {
namespace {

QuestionEditorOpener &installedOpener()
{
    // A function-local static, built on first use; it stays empty until an opener is installed.
    static QuestionEditorOpener opener;
    return opener;
}

} // namespace

void setQuestionEditorOpener(QuestionEditorOpener opener)
{
    installedOpener() = std::move(opener);
}

void openQuestionInEditor(const QString &bankPath, qint64 place, QWidget *parent)
{
    if (bankPath.isEmpty() || place < 1)
        throw AppError(QStringLiteral("Вопроса больше нет в банке рабочей папки: открыть его в редакторе нельзя."));
    if (!installedOpener())
        throw AppError(QStringLiteral("Редактор вопросов недоступен."));
    installedOpener()(bankPath, place, parent);
}

} // namespace aos::analysisview
