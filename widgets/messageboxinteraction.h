#pragma once

#include "platform/interaction.h"

namespace aos {

// The interaction of the windowed application: the toolkit's message boxes, with the
// active window as their owner and "Да"/"Нет" ("Отмена") buttons, and an end of the run that leaves
// every running event loop, modal ones included.
class MessageBoxInteraction final : public Interaction
{
public:
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool askYesNo(const QString &text, DefaultAnswer defaultAnswer) override;
    Choice askYesNoCancel(const QString &text) override;
    void endApplication() override;
};

} // namespace aos
