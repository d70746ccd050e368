#pragma once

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

} // namespace aos
