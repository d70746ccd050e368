#pragma once

#include "bank/bankcheck.h"

#include <QStringList>

#include <functional>

class QTextStream;

namespace aos {

// The bank checker's command line: checks the files named in `arguments` (the program name
// excluded), writes one line per finding and a summary to `out`, usage errors to `err`.
// Returns 0 when every file is clean, 1 when there are findings, 2 when it could not run.
// Exercise files (*.json) go to `checkExercise`, which the program installs from above.
using FileCheck = std::function<QList<bankcheck::Finding>(const QString &path)>;
int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err,
                    const FileCheck &checkExercise = {});

} // namespace aos
