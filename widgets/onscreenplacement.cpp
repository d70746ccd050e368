#include "widgets/onscreenplacement.h"

#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace aos {
namespace {

// The property that keeps a hidden window's place.
constexpr char kShownAt[] = "aosShownAt";

} // namespace

bool OnScreenPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // Where it stood, so that it comes back there: a dialog never moved by the program is
        // otherwise centred afresh over its owner at each showing, from a guess at the frame's
        // size, and under a window manager creeps down by a title bar each time.
        window->setProperty(kShownAt, window->pos());
        window->setAttribute(Qt::WA_Moved);
    } else if (event->type() == QEvent::Show && window->screen()) {
        const QVariant shownAt = window->property(kShownAt);
        const QRect screen = window->screen()->availableGeometry();
        QRect frame = window->frameGeometry();
        if (shownAt.isValid())
            frame.moveTopLeft(shownAt.toPoint());
        const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
        const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
        if (x != window->pos().x() || y != window->pos().y())
            window->move(x, y);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace aos
