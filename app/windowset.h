#pragma once

#include "widgets/windowregistry.h"

#include <memory>
#include <span>

namespace aos {
class ExamArchiving;
namespace exam {
class Session;
}
} // namespace aos

namespace aos::windows {

// The start-up table: every window class of the system in the order start-up creates them.
std::span<const WindowClass> startupTable();

// What a run is made of: the exam session with the archive following it, and one hidden
// instance of every window class of a table (see WindowRegistry), the first being the main
// window. The session is made before the windows and outlives them.
class WindowSet
{
public:
    explicit WindowSet(std::span<const WindowClass> table = startupTable());
    ~WindowSet();

    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    QWidget *mainWindow() const { return m_windows->mainWindow(); }
    // Null when no window of that designed name, or of exactly that class, is in the set.
    QWidget *find(QStringView designedName) const { return m_windows->find(designedName); }
    QWidget *find(const QMetaObject &type) const { return m_windows->find(type); }
    // The designed names of the instances, in creation order.
    QStringList designedNames() const { return m_windows->designedNames(); }

private:
    std::unique_ptr<exam::Session> m_session;
    std::unique_ptr<ExamArchiving> m_archiving;
    std::unique_ptr<WindowRegistry> m_windows;
};

} // namespace aos::windows
