#pragma once

#include <QStringList>

class QTextStream;

namespace aos {

// The bank checker's command line: checks the files named in `arguments` (the program name
// excluded), writes one line per finding and a summary to `out`, usage errors to `err`.
// Returns 0 when every file is clean, 1 when there are findings, 2 when it could not run.
int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace aos
