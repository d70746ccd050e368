#include "app/windowset.h"

#include "app/tform1.h"
#include "app/tform37.h"
#include "app/ukrainedialog.h"
#include "control/examwindows.h"
#include "control/tform17.h"
#include "control/tform18.h"
#include "control/tform19.h"
#include "control/tform5.h"
#include "control/tform6.h"
#include "control/tpassworddlg.h"
#include "control/tpassworddlg1.h"
#include "help/taboutus.h"
#include "help/tform8.h"
#include "help/tform9.h"
#include "help/thelp1.h"
#include "help/thelp2.h"
#include "help/thelp3.h"
#include "help/thelp4.h"
#include "help/thelp5.h"
#include "help/thelp_g.h"
#include "simulator/tform15.h"
#include "simulator/tform25.h"
#include "training/tbasic_dialog3.h"
#include "training/tbasic_dialog3_short.h"
#include "training/tbasic_dialog4.h"
#include "training/tbasic_dialog6.h"
#include "training/tbasic_dialog6_equation.h"
#include "training/tbasic_dialog6_multy.h"
#include "training/tbasic_dialog8.h"
#include "training/tform12.h"
#include "training/tform2.h"
#include "training/tform24.h"
#include "training/tform7.h"
#include "training/tpicture_dialog3.h"

#include <QWidget>

namespace aos::windows {
namespace {

// A window class takes its place here by replacing `notBuilt` with create<TheClass>.
constexpr auto notBuilt = nullptr;

constexpr WindowClass s_startupTable[] = {
    {"TForm1", create<TForm1>},
    {"Tukraine_dialog", create<Tukraine_dialog>},
    {"TForm2", create<TForm2>},
    {"TBasic_Dialog6", create<TBasic_Dialog6>},
    {"TPasswordDlg", create<TPasswordDlg>},
    {"TForm5", create<TForm5>},
    {"TForm6", create<TForm6>},
    {"TForm7", create<TForm7>},
    {"TForm8", create<TForm8>},
    {"TForm12", create<TForm12>},
    {"TPasswordDlg1", create<TPasswordDlg1>},
    {"THelp1", create<THelp1>},
    {"THelp2", create<THelp2>},
    {"TForm17", create<TForm17>},
    {"TForm18", create<TForm18>},
    {"TForm19", create<TForm19>},
    {"THelp3", create<THelp3>},
    {"THelp4", create<THelp4>},
    {"THelp5", create<THelp5>},
    {"TForm9", create<TForm9>},
    {"THelp_g", create<THelp_g>},
    {"TForm24", create<TForm24>},
    {"Tform25", create<Tform25>},
    {"TForm15", create<TForm15>},
    {"TBasic_Dialog8", create<TBasic_Dialog8>},
    {"TAboutUs", create<TAboutUs>},
    {"TBasic_Dialog3", create<TBasic_Dialog3>},
    {"TBasic_Dialog4", create<TBasic_Dialog4>},
    {"TBasic_Dialog3_short", create<TBasic_Dialog3_short>},
    {"TPicture_Dialog3", create<TPicture_Dialog3>},
    {"TControl_Dialog", create<TControl_Dialog>},
    {"TControl_dialog8", create<TControl_dialog8>},
    {"TControl_Dialog4", create<TControl_Dialog4>},
    {"TControl_Dialog3", create<TControl_Dialog3>},
    {"TControl_Dialog3_short", create<TControl_Dialog3_short>},
    {"TPicture_Dialog3_control", create<TPicture_Dialog3_control>},
    {"TBasic_Dialog6_multy", create<TBasic_Dialog6_multy>},
    {"TForm37", create<TForm37>},
    {"TBasic_Dialog6_equation", create<TBasic_Dialog6_equation>},
};

const WindowSet *s_current = nullptr;

} // namespace

std::span<const WindowClass> startupTable()
{
    return s_startupTable;
}

WindowSet::WindowSet(std::span<const WindowClass> table)
{
    Q_ASSERT(!s_current);
    s_current = this;
    m_instances.reserve(table.size());
    for (const WindowClass &row : table) {
        if (!row.create)
            continue;
        // Registered as soon as it exists; its constructor runs before that, so it sees
        // only the windows created before it.
        std::unique_ptr<QWidget> window(row.create());
        m_instances.push_back({QString::fromLatin1(row.className), std::move(window)});
    }
}

WindowSet::~WindowSet()
{
    // Later windows may refer to earlier ones: destroy in reverse order of creation.
    while (!m_instances.empty())
        m_instances.pop_back();
    if (s_current == this)
        s_current = nullptr;
}

QWidget *WindowSet::mainWindow() const
{
    return m_instances.empty() ? nullptr : m_instances.front().window.get();
}

QWidget *WindowSet::find(QStringView className) const
{
    for (const Instance &instance : m_instances) {
        if (instance.className == className)
            return instance.window.get();
    }
    return nullptr;
}

QStringList WindowSet::classNames() const
{
    QStringList names;
    for (const Instance &instance : m_instances)
        names.append(instance.className);
    return names;
}

QWidget *instance(QStringView className)
{
    return s_current ? s_current->find(className) : nullptr;
}

void showNonModal(QStringView className)
{
    QWidget *window = instance(className);
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace aos::windows
