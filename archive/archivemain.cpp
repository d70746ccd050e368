// aos-archive: the exam archive's command line for the instructor.

#include "archive/archivecommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    QTextStream out(stdout);
    QTextStream err(stderr);
    return aos::runArchiveCommand(QCoreApplication::arguments().mid(1), out, err);
}
