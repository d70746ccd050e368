#pragma once

#include <QString>

class QWidget;

namespace aos::test {

// Saves what `widget` shows as <name>.png in the folder AOS_SCREENSHOTS names, so that a
// person can look at the windows a test run shows; does nothing when it is not set.
void saveScreenshot(QWidget *widget, const QString &name);

} // namespace aos::test
