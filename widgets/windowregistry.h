#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <span>
#include <vector>

class QWidget;

namespace aos::windows {

// One row of a window table: a window's designed name, which is also its objectName and
// the name the rest of the system finds it by, and how to create its start-up instance.
struct WindowClass
{
    const char *designedName;
    QWidget *(*create)(); // nullptr while the class is not built yet
};

// The creation function of a window class's row: a new, hidden window of that class.
template<typename Window>
QWidget *create()
{
    return new Window;
}

// One hidden instance of every built window class of a table, created in the table's order
// and kept until the registry is destroyed. The first is the main window. While a registry
// lives, instance() finds its windows; a window created later in the order can already
// reach the earlier ones from its constructor. One registry lives at a time.
class WindowRegistry
{
public:
    explicit WindowRegistry(std::span<const WindowClass> table);
    ~WindowRegistry();

    WindowRegistry(const WindowRegistry &) = delete;
    WindowRegistry &operator=(const WindowRegistry &) = delete;

    QWidget *mainWindow() const;
    // Null when no window of that designed name, or of exactly that class, is in the set.
    QWidget *find(QStringView designedName) const;
    QWidget *find(const QMetaObject &type) const;
    // The designed names of the instances, in creation order.
    QStringList designedNames() const;

private:
    struct Instance
    {
        QString designedName;
        std::unique_ptr<QWidget> window;
    };
    template<typename Predicate>
    QWidget *findFirst(Predicate matches) const;

    std::vector<Instance> m_instances;
};

// The instance of a window class by its designed name; null when no registry lives or the
// class is not built yet.
QWidget *instance(QStringView designedName);

// The instance whose class is exactly `type`; null as above.
QWidget *instance(const QMetaObject &type);

template<typename Window>
Window *instance()
{
    return static_cast<Window *>(instance(Window::staticMetaObject));
}

// Shows the instance of a window class non-modally, or brings it forward when it is
// already shown. Does nothing while the class is not built yet.
void showNonModal(QStringView designedName);

} // namespace aos::windows
