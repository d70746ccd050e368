#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace aos {

// Clears `document` and fills it with the rich text of an RTF file, for a rich-text box.
// Throws AppError::cannotOpenFile(fileName) when the file cannot be opened. Malformed RTF
// never fails: whatever can be read is loaded.
void loadRtfFile(const QString &fileName, QTextDocument *document);

// The same for RTF already in memory.
void loadRtf(const QByteArray &rtf, QTextDocument *document);

} // namespace aos
