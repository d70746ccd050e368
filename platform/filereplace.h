#pragma once

#include <QString>

namespace aos {

// Puts a fully written temporary file in the place of `target` in one step: at every moment
// either the old or the new content stands under the target's name. The temporary file must
// have been closed durably (TextWriter::closeDurably()). Returns false, leaving the old
// target and the temporary file as they were, when the rename fails.
bool replaceFile(const QString &temporary, const QString &target);

// The rename step, replaceable so that tests can see what a failing rename leaves behind.
using RenameFunction = int (*)(const char *from, const char *to);
// Installs `rename` (nullptr restores the system's) and returns the one it replaces.
RenameFunction setRenameFunction(RenameFunction rename);

} // namespace aos
