/*
 * Installs itself as the interaction while it lives. It logs every message, error, question and
 * end request in public lists, and answers questions from queued answers.
 */
#include "support/recordinginteraction.h"

namespace aos::test {

RecordingInteraction::RecordingInteraction()
{
    setInteraction(this);
}

RecordingInteraction::~RecordingInteraction()
{
    setInteraction(nullptr);
}

void RecordingInteraction::showMessage(const QString &text)
{
    messages.append(text);
    if (onShown)
        onShown(text);
}

void RecordingInteraction::showError(const QString &text)
{
    errors.append(text);
    if (onShown)
        onShown(text);
}

bool RecordingInteraction::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    questions.append(text);
    questionDefaults.append(defaultAnswer);
    // With no answer queued, the question gets "no" whatever its default was; the default is only
    // recorded.
    return !answers.isEmpty() && answers.takeFirst();
}

Interaction::Choice RecordingInteraction::askYesNoCancel(const QString &text)
{
    questions.append(text);
    // No default is recorded here, so questions and questionDefaults no longer line up once both
    // kinds of question have been asked.
    return choices.isEmpty() ? Choice::No : choices.takeFirst();
}

void RecordingInteraction::endApplication()
{
    ++endRequests;
}

// onShown is left as it is.
void RecordingInteraction::clear()
{
    messages.clear();
    errors.clear();
    endRequests = 0;
    questions.clear();
    questionDefaults.clear();
    answers.clear();
    choices.clear();
}

} // namespace aos::test
