#include "app/startup.h"

#include "app/windowset.h"
#include "platform/safefile.h"
#include "widgets/application.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace aos {

namespace {

// For the start-up benchmark (AOS_STARTUP_PROBE set): at the first turn of the event loop the
// run reports how many windows and widgets it built and ends at once, without tearing down.
void probeStartUp()
{
    QTimer::singleShot(0, [] {
        const QWidgetList widgets = QApplication::allWidgets();
        const auto windows = std::count_if(widgets.cbegin(), widgets.cend(),
                                           [](const QWidget *w) { return w->isWindow(); });
        std::printf("windows %lld widgets %lld\n", static_cast<long long>(windows),
                    static_cast<long long>(widgets.size()));
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace

int runApplication(int &argc, char **argv)
{
    Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aos"));
    // No display name: the platform would append it to every window's title, and the window
    // list would show one title for all of them.
    // Only the main window's closing ends the run, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    // What writes cut short by a kill of an earlier run left behind.
    safefile::removeLeftovers(QDir::currentPath());
    windows::WindowSet windowSet;
    windowSet.mainWindow()->show();
    if (qEnvironmentVariableIsSet("AOS_STARTUP_PROBE"))
        probeStartUp();
    return QApplication::exec();
}

} // namespace aos
