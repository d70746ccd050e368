#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <span>
#include <vector>

class QWidget;

namespace aos::windows {

// One row of the start-up table: a window class and how to create its start-up instance.
struct WindowClass
{
    const char *className;
    QWidget *(*create)(); // nullptr while the class is not built yet
};

// The creation function of a window class's row: a new, hidden window of that class.
template<typename Window>
QWidget *create()
{
    return new Window;
}

// The start-up table: every window class of the system in the order start-up creates them.
std::span<const WindowClass> startupTable();

// The start-up instances: one hidden instance of every built window class of a table,
// created in the table's order and kept until the set is destroyed. The first is the
// main window. While a set lives, instance() finds its windows; a window created later
// in the order can already reach the earlier ones from its constructor.
class WindowSet
{
public:
    explicit WindowSet(std::span<const WindowClass> table = startupTable());
    ~WindowSet();

    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    QWidget *mainWindow() const;
    // Null when the class is not in the set.
    QWidget *find(QStringView className) const;
    // The class names of the instances, in creation order.
    QStringList classNames() const;

private:
    struct Instance
    {
        QString className;
        std::unique_ptr<QWidget> window;
    };
    std::vector<Instance> m_instances;
};

// The start-up instance of a window class by its name; null when no window set lives or
// the class is not built yet.
QWidget *instance(QStringView className);

template<typename Window>
Window *instance()
{
    return qobject_cast<Window *>(instance(QString::fromLatin1(Window::staticMetaObject.className())));
}

// Shows the start-up instance of a window class non-modally, or brings it forward when it
// is already shown. Does nothing while the class is not built yet.
void showNonModal(QStringView className);

} // namespace aos::windows
