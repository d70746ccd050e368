/*
 * Renders the symbol into a fresh transparent image on every paint and draws it at the control's
 * origin.
 */
#include "mimic/outlinedsymbol.h"

#include "mimic/floodfill.h"
#include "mimic/outline.h"

#include <QPainter>

namespace aos {

QImage OutlinedSymbol::render() const
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const Drawing symbol = drawing(width(), height());
    FloodFill fill(canvas);
    // No outline exists yet, so a seed inside the image turns the whole canvas silver; a seed
    // outside leaves it transparent.
    if (symbol.backgroundSeed)
        fill.fill(*symbol.backgroundSeed, QColor(192, 192, 192));
    for (const QPolygon &outline : symbol.outlines)
        drawClosedOutline(canvas, outline, qRgb(0, 0, 0));
    for (const QPoint &seed : symbol.insideSeeds)
        fill.fill(seed, color());
    return canvas;
}

void OutlinedSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}

} // namespace aos
