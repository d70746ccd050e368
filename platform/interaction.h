#pragma once

#include <QString>

namespace aos {

// The seam through which the system speaks to the user outside its own windows: message
// boxes with an OK button, yes-no questions, and the request to end the run. Production
// shows real message boxes and quits the event loops; tests install a recorder (see
// setInteraction()).
class Interaction
{
public:
    virtual ~Interaction() = default;

    // One of the system's own messages; returns when the user has confirmed it.
    virtual void showMessage(const QString &text) = 0;
    // The text of a failure that abandoned an operation; returns when confirmed.
    virtual void showError(const QString &text) = 0;
    // A question answered "Да" or "Нет"; returns whether the answer was "Да".
    virtual bool askYesNo(const QString &text) = 0;
    // Asks the application to end once control returns to the event loop; the caller goes on.
    virtual void endApplication() = 0;
};

Interaction &interaction();

// Installs `replacement` (not owned); nullptr restores the message-box implementation.
void setInteraction(Interaction *replacement);

// Reports a failure that escaped an operation through the current interaction.
void reportError(const std::exception &error);

// Runs `operation`; a failure it throws is reported and swallowed. Returns whether it
// completed. For the few places that must go on after reporting (window creation).
template<typename Operation>
bool runReportingErrors(Operation &&operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception &error) {
        reportError(error);
        return false;
    }
}

} // namespace aos
