#include "widgets/application.h"

#include "platform/interaction.h"
#include "platform/safefile.h"
#include "widgets/messageboxinteraction.h"
#include "widgets/onscreenplacement.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace aos {
namespace {

int s_escapedFailures = 0;

// The toolkit's own texts (the file, print and font dialogs, standard buttons, the context
// menu of text fields) in Russian like the rest of the program, whatever the user's locale.
// Without the translations installed they stay in English; nothing else depends on them.
void installToolkitTranslation(QApplication *application)
{
    auto *translator = new QTranslator(application);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

int Application::escapedFailures()
{
    return s_escapedFailures;
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    safefile::ignoreFileSizeSignal();
    static MessageBoxInteraction messageBoxes;
    setDefaultInteraction(&messageBoxes);
    installEventFilter(new OnScreenPlacement(this));
    installToolkitTranslation(this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Qt polishes each new widget on the next turn of the event loop. A widget of a hidden
    // window is left to be polished when its window is first shown, which polishes it with
    // all the window holds: the windows made hidden at start-up would otherwise all be
    // styled and measured, their fonts loaded, on the first turn, for nothing.
    if (event->type() == QEvent::PolishRequest && receiver->isWidgetType()
        && !static_cast<QWidget *>(receiver)->window()->isVisible())
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ++s_escapedFailures;
        qWarning("A failure escaped its handler into Qt's event delivery: %s", error.what());
        reportError(error);
        return false;
    }
}

} // namespace aos
