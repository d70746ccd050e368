/*
 * Installs the on-screen placement filter, ignores the file-size signal, and turns exceptions
 * escaping event delivery into a count and a report.
 */
#include "platform/application.h"

#include "platform/interaction.h"
#include "platform/onscreenplacement.h"
#include "platform/safefile.h"

namespace aos {
namespace {

// Failures caught by notify(), read through escapedFailures(); never reset.
int s_escapedFailures = 0;

} // namespace

int Application::escapedFailures()
{
    return s_escapedFailures;
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    safefile::ignoreFileSizeSignal();
    installEventFilter(new OnScreenPlacement(this));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ++s_escapedFailures;
        qWarning("A failure escaped its handler into Qt's event delivery: %s", error.what());
        reportError(error);
        // False marks the event unhandled; the loop goes on.
        return false;
    }
}

} // namespace aos
