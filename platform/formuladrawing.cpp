/*
 * Turns a rich-text formula into an image the way the formula question window lays out an option.
 * The file overload opens the file and loads it through loadWithinLimits, throwing PictureRefused
 * on failure, then hands the document to the drawing overload. That overload fixes the text width,
 * measures the laid-out height and paints onto a white image of that size.
 */
#include "platform/formuladrawing.h"

#include "platform/picture.h"
#include "platform/rtfreader.h"

#include <QFile>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace aos {

QImage drawFormula(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureRefused::unopened(fileName);
    QTextDocument document;
    if (!loadWithinLimits(file.readAll(), &document))
        throw PictureRefused(fileName, QStringLiteral("текст слишком велик, чтобы окно его разместило (показано бы "
                                                      "было только начало)"));
    return drawFormula(document);
}

QImage drawFormula(QTextDocument &document, bool trimmed)
{
    document.setTextWidth(kFormulaTextWidth);
    // Both sides are kept at least 1, so an empty text still gives a 1-pixel image; a trimmed
    // ideal width of 120.3 becomes 121, and it never exceeds 287.
    const int width = trimmed ? qBound(1, int(std::ceil(document.idealWidth())), kFormulaTextWidth) : kFormulaTextWidth;
    const int height = qMax(1, int(std::ceil(document.size().height())));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(0, 0, width, height));
    return image;
}

} // namespace aos
