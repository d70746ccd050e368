#include "widgets/modal.h"

#include "platform/interaction.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace aos {
namespace {

// One modal showing in progress.
struct ModalScope
{
    QPointer<QWidget> window;
    QList<QPointer<QWidget>> blocked; // the windows open when it started
    QEventLoop *loop = nullptr;
};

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

    bool blocks(const QWidget *window) const
    {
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

        if (event->type() == QEvent::Hide && !event->spontaneous() && widget->isWindow()) {
            windowHidden(widget);
            return false;
        }
        const bool closeBox = event->type() == QEvent::Close && event->spontaneous();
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

    void bringModalWindowForward() const
    {
        if (QWidget *top = scopes.back()->window) {
            top->raise();
            top->activateWindow();
        }
    }
};

ModalGate *s_gate = nullptr;

// Registers a scope with the gate for its lifetime; the gate exists while any scope does.
class ScopeRegistration
{
public:
    explicit ScopeRegistration(ModalScope *scope)
        : m_scope(scope)
    {
        if (!s_gate) {
            s_gate = new ModalGate;
            qApp->installEventFilter(s_gate);
        }
        s_gate->scopes.push_back(scope);
    }

    ~ScopeRegistration()
    {
        std::erase(s_gate->scopes, m_scope);
        if (s_gate->scopes.empty()) {
            delete s_gate; // removes itself from the application's filters
            s_gate = nullptr;
        }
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
    if (dialog)
        dialog->setResult(0);

    ModalScope scope;
    scope.window = window;
    const QWidgetList windows = QApplication::topLevelWidgets();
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
        if (scope.window && window->isVisible())
            loop.exec(QEventLoop::DialogExec);
    }

    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    return scope.window && dialog ? dialog->result() : 0;
}

bool isBlockedByModal(const QWidget *window)
{
    return s_gate && s_gate->blocks(window);
}

} // namespace aos
