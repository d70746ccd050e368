/*
 * Keeps one start-up instance per built window class and finds them by designed name or by exact
 * class. The constructor publishes itself in a file-level pointer before it creates any window.
 * Because of that, the free instance() and showNonModal() functions already work from later
 * windows' constructors. The destructor frees the windows newest first and then withdraws the
 * pointer.
 */
#include "widgets/windowregistry.h"

#include <QWidget>

namespace aos::windows {
namespace {

// The registry that instance() and showNonModal() consult; it is null when none lives.
const WindowRegistry *s_current = nullptr;

} // namespace

WindowRegistry::WindowRegistry(std::span<const WindowClass> table)
{
    Q_ASSERT(!s_current);
    s_current = this;
    m_instances.reserve(table.size());
    for (const WindowClass &row : table) {
        // Rows whose class is not built yet get no instance, so lookups for them return null.
        if (!row.create)
            continue;
        // Registered as soon as it exists; its constructor runs before that, so it sees
        // only the windows created before it.
        std::unique_ptr<QWidget> window(row.create());
        m_instances.push_back({QString::fromLatin1(row.designedName), std::move(window)});
    }
}

WindowRegistry::~WindowRegistry()
{
    // Later windows may refer to earlier ones: destroy in reverse order of creation.
    while (!m_instances.empty())
        m_instances.pop_back();
    if (s_current == this)
        s_current = nullptr;
}

QWidget *WindowRegistry::mainWindow() const
{
    // The instance from the table's first built row.
    return m_instances.empty() ? nullptr : m_instances.front().window.get();
}

template<typename Predicate>
QWidget *WindowRegistry::findFirst(Predicate matches) const
{
    for (const Instance &instance : m_instances) {
        if (matches(instance))
            return instance.window.get();
    }
    return nullptr;
}

QWidget *WindowRegistry::find(QStringView designedName) const
{
    return findFirst([designedName](const Instance &instance) { return instance.designedName == designedName; });
}

QWidget *WindowRegistry::find(const QMetaObject &type) const
{
    // Meta-objects are compared by address, so a subclass of type does not match.
    return findFirst([&type](const Instance &instance) { return instance.window->metaObject() == &type; });
}

QStringList WindowRegistry::designedNames() const
{
    QStringList names;
    for (const Instance &instance : m_instances)
        names.append(instance.designedName);
    return names;
}

QWidget *instance(QStringView designedName)
{
    return s_current ? s_current->find(designedName) : nullptr;
}

QWidget *instance(const QMetaObject &type)
{
    return s_current ? s_current->find(type) : nullptr;
}

void showNonModal(QStringView designedName)
{
    QWidget *window = instance(designedName);
    if (!window)
        return;
    window->show();
    window->raise();
    // Raising and activating bring an already visible window forward.
    window->activateWindow();
}

} // namespace aos::windows
