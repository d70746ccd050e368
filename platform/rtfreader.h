#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace aos {

// Clears `document` and fills it with the rich text of an RTF file, for a rich-text box.
// Throws AppError::cannotOpenFile(fileName) when the file cannot be opened. Malformed RTF
// never fails: whatever can be read is loaded. A file is damaged, too, when it holds more
// than a window can lay out at once (a paragraph of tens of thousands of characters, a
// thousand different formats): what was read up to there is shown, and the open-file
// error thrown. A file that is not RTF is shown as plain text under the same limit.
void loadRtfFile(const QString &fileName, QTextDocument *document);

// The same for RTF already in memory.
void loadRtf(const QByteArray &rtf, QTextDocument *document);

// As loadRtf(); returns false, rather than throwing, when the document was cut short.
bool loadWithinLimits(const QByteArray &rtf, QTextDocument *document);

} // namespace aos
