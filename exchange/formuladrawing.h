#pragma once

#include <QByteArray>

class QTextDocument;

namespace aos::exchange {

// Whether a formula's rich text shows a picture, which no text or HTML of it can carry.
bool showsPicture(const QTextDocument &formula);

// The formula drawn as the formula window draws it (on white, at its box's width), cut to
// its widest line, as PNG.
QByteArray formulaDrawing(QTextDocument &formula);

} // namespace aos::exchange
