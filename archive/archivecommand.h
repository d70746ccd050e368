#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

namespace aos {

// A command a layer above the archive adds to its command line.
struct ArchiveCommand
{
    QString name;
    QString synopsis;    // its line of the usage, after "aos-archive "
    QString description; // its lines of the list of commands, indented as the others
    // Runs it with the arguments after its name; returns the exit code. May throw AppError.
    std::function<int(const QStringList &options, QTextStream &out, QTextStream &err)> run;
};

// The archive's command line: imports old result logs, exports exams, verifies the hash
// chains. `arguments` exclude the program name; results go to `out`, messages to `err`.
// Returns 0 when all went well, 1 when a file was not imported or a chain does not verify,
// 2 when it could not run.
// `more` are the commands of the layers above, listed in the usage after the archive's own.
int runArchiveCommand(const QStringList &arguments, QTextStream &out, QTextStream &err,
                      const QList<ArchiveCommand> &more = {});

} // namespace aos
