// aos-convert: question banks to and from the formats learning platforms read.

#include "exchange/convertcommand.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Formulas are laid out to be written as HTML; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    return aos::exchange::runConvertCommand(QCoreApplication::arguments().mid(1), out, err);
}
