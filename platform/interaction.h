#pragma once

#include <QString>

#include <exception>
#include <type_traits>

namespace aos {

// The seam through which the system speaks to the user outside its own windows: message
// boxes with an OK button, yes-no questions, and the request to end the run. The windowed
// application shows real message boxes and quits the event loops (see
// setDefaultInteraction()); tests install a recorder (see setInteraction()).
class Interaction
{
public:
    // The answers to a question that may also be withdrawn from.
    enum class Choice { Yes, No, Cancel };

    virtual ~Interaction() = default;

    // One of the system's own messages; returns when the user has confirmed it.
    virtual void showMessage(const QString &text) = 0;
    // The text of a failure that abandoned an operation; returns when confirmed.
    virtual void showError(const QString &text) = 0;
    // Which answer Enter gives: "Нет" where "Да" would do harm, "Да" where it is the
    // answer expected.
    enum class DefaultAnswer { No, Yes };
    // A question answered "Да" or "Нет"; returns whether the answer was "Да".
    virtual bool askYesNo(const QString &text, DefaultAnswer defaultAnswer = DefaultAnswer::No) = 0;
    // A question answered "Да", "Нет" or "Отмена" (also Esc and closing the box): for a
    // step that would otherwise lose work, where the user must be able to go back.
    virtual Choice askYesNoCancel(const QString &text) = 0;
    // Asks the application to end once control returns to the event loop; the caller goes on.
    virtual void endApplication() = 0;
};

Interaction &interaction();

// Installs `replacement` (not owned); nullptr restores the default one.
void setInteraction(Interaction *replacement);

// Sets the default interaction (not owned): the message boxes of the windowed application.
// Without one, messages go to the standard error stream, questions are answered "Нет" and
// questions that may be withdrawn from are withdrawn ("Отмена").
void setDefaultInteraction(Interaction *standard);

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

namespace detail {

// A slot taking exactly `Arguments`, which calls `function` with them.
template<typename... Arguments, typename Function>
auto reportingSlot(Function function)
{
    return [function](Arguments... arguments) mutable {
        try {
            function(arguments...);
        } catch (const std::exception &error) {
            reportError(error);
        }
    };
}

template<typename Function, typename Class, typename Result, typename... Arguments>
auto reportingCall(Function function, Result (Class::*)(Arguments...) const)
{
    return reportingSlot<Arguments...>(std::move(function));
}

template<typename Function, typename Class, typename Result, typename... Arguments>
auto reportingCall(Function function, Result (Class::*)(Arguments...))
{
    return reportingSlot<Arguments...>(std::move(function));
}

} // namespace detail

// A slot for connect() that runs `handler` and reports a failure it throws where it
// happens: no exception may cross Qt's event delivery, which does not support them. Every
// handler of the system is connected through it. The slot takes the handler's own
// parameters, so that Qt passes on as many of a signal's arguments as the handler wants.
template<typename Handler>
auto reporting(Handler handler)
{
    return detail::reportingCall(std::move(handler), &Handler::operator());
}

// The same for a member function of `object`.
template<typename Object, typename Class, typename Result, typename... Arguments>
auto reporting(Object *object, Result (Class::*member)(Arguments...))
{
    static_assert(std::is_base_of_v<Class, Object>);
    return detail::reportingSlot<Arguments...>(
        [object, member](Arguments... arguments) { (object->*member)(arguments...); });
}

} // namespace aos
