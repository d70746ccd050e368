/*
 * Runs modal showings that block only the windows open when each began, plus an optional
 * station-wide input hold, through one application-wide event filter. showModal records a scope,
 * registers it with the lazily made gate and spins a nested loop until its window hides or is
 * destroyed, while the gate swallows user input and title-bar closes aimed at blocked or held-back
 * windows. The gate lives only while a scope or a hold exists.
 */
#include "widgets/modal.h"

#include "platform/interaction.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

#include <vector>

namespace aos {
namespace {

// One modal showing in progress.
struct ModalScope
{
    QPointer<QWidget> window;
    QList<QPointer<QWidget>> blocked; // the windows open when it started
    // Quit by windowHidden when this scope's window is hidden.
    QEventLoop *loop = nullptr;
};

// Events that come from the user's mouse, keyboard, touch or tablet; only these, and title-bar
// closes, are ever held back.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Watches every event while modal showings run: holds back input to blocked windows and
// notices when a modal window or a blocked one is hidden.
class ModalGate final : public QObject
{
public:
    std::vector<ModalScope *> scopes;
    std::optional<InputHold> hold;

    bool holdsBack(const QWidget *window) const
    {
        if (!hold || !window)
            return false;
        // Qt's own active modal message box is always admitted, so a question asked under a hold
        // can be answered.
        if (window == QApplication::activeModalWidget())
            return false;
        // A window passes if it or any parent up its ownership chain is admitted: a dialog owned
        // by an admitted window takes input too.
        for (const QWidget *owner = window; owner; owner = owner->parentWidget()) {
            if (hold->admits(owner))
                return false;
        }
        return true;
    }

    bool blocks(const QWidget *window) const
    {
        // Being blocked by any of the nested scopes counts, so an inner showing never unblocks
        // what an outer one blocked.
        for (const ModalScope *scope : scopes) {
            for (const QPointer<QWidget> &blocked : scope->blocked) {
                if (blocked == window)
                    return true;
            }
        }
        return false;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);

        // Only hides made by the program end a showing; a spontaneous hide from the window system
        // leaves the loop running.
        if (event->type() == QEvent::Hide && !event->spontaneous() && widget->isWindow()) {
            windowHidden(widget);
            return false;
        }
        // A spontaneous Close comes from the window's close button; a close made by the program
        // itself is let through.
        const bool closeBox = event->type() == QEvent::Close && event->spontaneous();
        if (hold && widget->isWindow() && event->type() == QEvent::WindowActivate && holdsBack(widget)) {
            // After the event, or the window manager would hand the activation back again.
            QTimer::singleShot(0, this, [this] { bringHoldForward(); });
            return false;
        }
        // The hold is checked before the modal blocking, so it stands above every showing.
        if ((closeBox || isUserInput(event->type())) && holdsBack(widget->window())) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                bringHoldForward();
            event->ignore();
            return true;
        }
        if ((closeBox || isUserInput(event->type())) && blocks(widget->window())) {
            if (event->type() == QEvent::MouseButtonPress)
                bringModalWindowForward();
            event->ignore();
            return true;
        }
        return false;
    }

private:
    void windowHidden(QWidget *window)
    {
        for (ModalScope *scope : scopes) {
            if (scope->window == window)
                scope->loop->quit();
            // Hidden and shown again later counts as shown afterwards: usable again.
            scope->blocked.removeAll(window);
        }
    }

    void bringHoldForward() const
    {
        if (!hold)
            return;
        // A modal window that an admitted window opened (a help window) stays above its opener.
        QWidget *front = nullptr;
        if (!scopes.empty() && scopes.back()->window && !holdsBack(scopes.back()->window))
            front = scopes.back()->window;
        else
            front = hold->front();
        if (front) {
            front->raise();
            front->activateWindow();
        }
    }

    void bringModalWindowForward() const
    {
        // Only reached when blocks() found the window in some scope, so scopes is not empty here.
        if (QWidget *top = scopes.back()->window) {
            top->raise();
            top->activateWindow();
        }
    }
};

ModalGate *s_gate = nullptr;

ModalGate &gate()
{
    if (!s_gate) {
        s_gate = new ModalGate;
        qApp->installEventFilter(s_gate);
    }
    return *s_gate;
}

// The gate exists while any scope or a hold does.
void dropGateWhenIdle()
{
    if (s_gate && s_gate->scopes.empty() && !s_gate->hold) {
        delete s_gate; // removes itself from the application's filters
        s_gate = nullptr;
    }
}

// Registers a scope with the gate for its lifetime.
class ScopeRegistration
{
public:
    explicit ScopeRegistration(ModalScope *scope)
        : m_scope(scope)
    {
        gate().scopes.push_back(scope);
    }

    ~ScopeRegistration()
    {
        // s_gate still exists: it is dropped only when scopes is empty and no hold is in force,
        // and this scope is still in the list.
        std::erase(s_gate->scopes, m_scope);
        dropGateWhenIdle();
    }

    ScopeRegistration(const ScopeRegistration &) = delete;
    ScopeRegistration &operator=(const ScopeRegistration &) = delete;

private:
    ModalScope *m_scope;
};

} // namespace

int showModal(QWidget *window)
{
    Q_ASSERT(window && window->isWindow());
    auto *dialog = qobject_cast<QDialog *>(window);
    // Reset so that a dialog hidden without accept or reject reports 0.
    if (dialog)
        dialog->setResult(0);

    ModalScope scope;
    scope.window = window;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden windows are left out, so reopening one during the showing gives a usable window.
    for (QWidget *open : windows) {
        if (open != window && open->isVisible())
            scope.blocked.append(open);
    }
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();

    QEventLoop loop;
    scope.loop = &loop;
    QObject::connect(window, &QObject::destroyed, &loop, reporting(&loop, &QEventLoop::quit));
    {
        ScopeRegistration registration(&scope);
        window->show();
        window->raise();
        window->activateWindow();
        // show() may already have hidden or destroyed the window; entering the loop then would
        // wait for a hide that has come and gone.
        if (scope.window && window->isVisible())
            loop.exec(QEventLoop::DialogExec);
    }

    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    // A null scope.window means the window was destroyed, so its result is not read and 0 is
    // returned.
    return scope.window && dialog ? dialog->result() : 0;
}

bool isBlockedByModal(const QWidget *window)
{
    // No gate means no showing is in progress, so nothing is blocked.
    return s_gate && s_gate->blocks(window);
}

void holdInput(InputHold hold)
{
    Q_ASSERT(hold.admits && hold.front);
    // Replaces any earlier hold; the gate is made here if no showing has made it.
    gate().hold = std::move(hold);
}

void releaseInput()
{
    if (!s_gate)
        return;
    s_gate->hold.reset();
    dropGateWhenIdle();
}

bool isHeldBack(const QWidget *window)
{
    return s_gate && s_gate->holdsBack(window);
}

} // namespace aos
