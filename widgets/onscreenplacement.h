#pragma once

#include <QObject>

namespace aos {

// Keeps every window that is shown fully on its screen: a window placed partly off the
// screen (a designed position of -4, -4, a tall window under a taskbar) is moved in, so that
// its title, menu bar and buttons can be reached. A window larger than the screen keeps its
// top left corner on it. A window hidden and shown again comes back where it stood (or was
// moved to by the user). The application object installs it for all windows.
class OnScreenPlacement : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace aos
