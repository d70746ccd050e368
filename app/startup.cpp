#include "app/startup.h"

#include "app/windowset.h"
#include "platform/application.h"

#include <QWidget>

namespace aos {

int runApplication(int &argc, char **argv)
{
    Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aos"));
    QApplication::setApplicationDisplayName(QStringLiteral("АОС ХЦ"));
    // Only the main window's closing ends the run, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    windows::WindowSet windowSet;
    windowSet.mainWindow()->show();
    return QApplication::exec();
}

} // namespace aos
