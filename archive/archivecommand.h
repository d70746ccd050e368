#pragma once

#include <QStringList>

class QTextStream;

namespace aos {

// The archive's command line: imports old result logs, exports exams, verifies the hash
// chains. `arguments` exclude the program name; results go to `out`, messages to `err`.
// Returns 0 when all went well, 1 when a file was not imported or a chain does not verify,
// 2 when it could not run.
int runArchiveCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace aos
