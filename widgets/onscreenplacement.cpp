#include "widgets/onscreenplacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace aos {

bool OnScreenPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->screen()) {
            const QRect screen = window->screen()->availableGeometry();
            const QRect frame = window->frameGeometry();
            const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
            const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
            if (x != frame.left() || y != frame.top())
                window->move(x, y);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace aos
