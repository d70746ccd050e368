// aos-check: the checker for instructors who prepare question banks and exercises by hand.
// Its entry point sits here, above the bank folder, to hand it the exercise checks.

#include "bank/checkcommand.h"
#include "exercise/exercisecheck.h"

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
    return aos::runCheckCommand(QCoreApplication::arguments().mid(1), out, err, aos::exercise::checkExerciseFile);
}
