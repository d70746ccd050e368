// aos-check: the bank checker for instructors who prepare question banks by hand.

#include "bank/checkcommand.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Pictures and formulas are rendered to see that they load; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    return aos::runCheckCommand(QCoreApplication::arguments().mid(1), out, err);
}
