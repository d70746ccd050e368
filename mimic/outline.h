#pragma once

#include <QImage>
#include <QPolygon>

namespace aos {

// Draws a closed outline 1 pixel wide the way the mimic symbols are drawn: straight
// segments from point to point and back to the first point, each segment covering its
// start pixel and not its end pixel, so every corner is drawn exactly once. Pixels outside
// the image are skipped.
void drawClosedOutline(QImage &canvas, const QPolygon &points, QRgb colour);

} // namespace aos
