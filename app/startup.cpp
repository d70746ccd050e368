#include "app/startup.h"

#include "platform/application.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace aos {

int runApplication(int &argc, char **argv)
{
    Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aos"));
    QApplication::setApplicationDisplayName(QStringLiteral("АОС ХЦ"));

    // The window set takes its place here; until then the title window stands alone.
    QWidget title;
    title.setObjectName(QStringLiteral("TForm1"));
    title.setWindowTitle(QStringLiteral("2000"));
    auto *layout = new QVBoxLayout(&title);
    layout->addWidget(new QLabel(QStringLiteral("СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ"), &title));
    title.resize(712, 533);
    title.show();
    return QApplication::exec();
}

} // namespace aos
