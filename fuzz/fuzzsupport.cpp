#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

namespace aos::fuzz {

void initialise(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), and an application torn down
    // among the other static objects touches some of Qt's that are already gone. Reachable
    // from here, it is no leak.
    static QGuiApplication *const application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
}

QString scratchFile(const uint8_t *data, size_t size, const QString &name)
{
    static const QString folder = [] {
        const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString path = base + QStringLiteral("/aos-fuzz-%1").arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    const QString path = folder + u'/' + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace aos::fuzz
