/*
 * Finds visible top-level windows by object name. whenShown polls every 10 ms from a timer owned
 * by the application; it runs the action once such a window shows, or gives up with a warning
 * after the timeout.
 */
#include "support/windowdriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace aos::test {

QWidget *shownWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

void whenShown(const QString &objectName, std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *poll = new QTimer(qApp);
    // The timer sits on the heap so that the lambda holds just a pointer to one shared clock; it
    // is deleted when polling ends.
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget *window = shownWindow(objectName);
        if (!window && elapsed->elapsed() < timeoutMs)
            return;
        // The poll is stopped before the action runs, so a nested event loop that the action
        // starts cannot fire this poll again.
        poll->stop();
        poll->deleteLater();
        delete elapsed;
        if (window)
            action(window);
        else
            qWarning("window %s was never shown", qPrintable(objectName));
    });
    poll->start(10);
}

} // namespace aos::test
