#pragma once

#include <QStringList>

class QTextStream;

namespace aos::exchange {

// aos-convert's command line: converts INPUT into OUTPUT (`arguments` without the program
// name), lists skipped questions on `out` and failures on `err`. Returns 0 when every
// question was converted, 1 when some were skipped, 2 when nothing was written.
int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace aos::exchange
