#pragma once

#include "platform/interaction.h"

#include <QStringList>

namespace aos::test {

// Takes the place of the message boxes while it lives: records what the user would have
// seen and whether the application was asked to end, without blocking.
class RecordingInteraction final : public Interaction
{
public:
    RecordingInteraction();
    ~RecordingInteraction() override;

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool askYesNo(const QString &text, DefaultAnswer defaultAnswer) override;
    Choice askYesNoCancel(const QString &text) override;
    void endApplication() override;

    QStringList messages;
    QStringList errors;
    int endRequests = 0;
    QStringList questions;
    // The answer Enter would have given to each question asked, in turn.
    QList<DefaultAnswer> questionDefaults;
    // The answers given to the questions asked, in turn; "Нет" once they run out.
    QList<bool> answers;
    // The answers given to the questions with "Отмена", in turn; "Нет" once they run out.
    QList<Choice> choices;

    // Called while a message or error is "on screen", before it is confirmed.
    std::function<void(const QString &)> onShown;

    void clear();
};

} // namespace aos::test
