// aos-archive: the exam archive's command line for the instructor.

#include "analysis/statscommand.h"
#include "archive/archivecommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // Protocols are laid out with fonts, which need a GUI application; without a screen
    // it draws offscreen.
    bool pdf = false;
    for (int i = 1; i < argc; ++i)
        pdf = pdf || qstrcmp(argv[i], "--pdf") == 0;
    if (pdf && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application = pdf ? std::make_unique<QGuiApplication>(argc, argv)
                                                        : std::make_unique<QCoreApplication>(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    return aos::runArchiveCommand(QCoreApplication::arguments().mid(1), out, err, {aos::analysis::statsCommand()});
}
