#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

namespace aos {

// The width, in pixels, the formula question window gives an option's rich text: the inside
// of its rich-text box.
constexpr int kFormulaTextWidth = 287;

// The rich-text file `fileName` drawn as the formula question window draws an option: laid out
// kFormulaTextWidth wide in the application's font, black on white, as tall as the text.
// Throws PictureRefused, with the reason, when the file cannot be opened or is too large for
// the window to lay out.
QImage drawFormula(const QString &fileName);

// A formula already read, drawn the same way; with `trimmed`, only as wide as its widest line
// (for a drawing set among texts, as in an exported question).
QImage drawFormula(QTextDocument &document, bool trimmed = false);

} // namespace aos
