#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace aos::test {

// Runs `action` once a visible top-level window named `objectName` appears, from the event
// loop that is running then. Modal showings block the test's own code, so what happens inside
// them is arranged beforehand with this. Gives up after `timeoutMs`.
void whenShown(const QString &objectName, std::function<void(QWidget *)> action, int timeoutMs = 5000);

// The visible top-level window named `objectName`, or null.
QWidget *shownWindow(const QString &objectName);

} // namespace aos::test
