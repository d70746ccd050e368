#pragma once

#include <functional>

class QWidget;

namespace aos {

// Shows `window` modally, as every modal showing of the system does: the windows that are
// open at this moment take no user input until `window` closes (is hidden or destroyed);
// windows shown afterwards, from inside this modal state, stay fully usable. Modal
// showings nest. Returns when `window` has closed, with its QDialog result (0 for a plain
// widget or when it was destroyed).
//
// Qt's own modal dialogs block every other window, which the system cannot work with: a
// category window shown modally opens further windows that must take clicks.
int showModal(QWidget *window);

// Whether user input to `window` is held back by a modal showing in progress.
bool isBlockedByModal(const QWidget *window);

// A hold on the whole station, above every modal showing: while it is in force only the
// windows it admits (and the windows they own, and Qt's own modal message boxes) take user
// input. A press on any other window, or any other window becoming the active one, brings
// its front window forward and makes it the active one again, so that a stray click or the
// end of a modal showing never buries it.
struct InputHold
{
    std::function<bool(const QWidget *window)> admits;
    std::function<QWidget *()> front; // null while it has no window on screen
};

// Puts `hold` in force, in place of any hold before it.
void holdInput(InputHold hold);
void releaseInput();
// Whether user input to `window` is held back by the hold in force.
bool isHeldBack(const QWidget *window);

} // namespace aos
