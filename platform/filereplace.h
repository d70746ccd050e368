#pragma once

#include <QString>

namespace aos {

// Puts a fully written temporary file in the place of `target` in one step: at every moment
// either the old or the new content stands under the target's name. The temporary file must
// have been closed durably (TextWriter::closeDurably()). Returns false, leaving the old
// target and the temporary file as they were, when the rename fails.
bool replaceFile(const QString &temporary, const QString &target);

} // namespace aos
