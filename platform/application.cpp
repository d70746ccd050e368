#include "platform/application.h"

#include "platform/interaction.h"
#include "platform/onscreenplacement.h"
#include "platform/safefile.h"

namespace aos {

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
        reportError(error);
        return false;
    }
}

} // namespace aos
