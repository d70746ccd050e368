#include "exchange/formuladrawing.h"

#include "platform/formuladrawing.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

namespace aos::exchange {

bool showsPicture(const QTextDocument &formula)
{
    for (QTextBlock block = formula.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

QByteArray formulaDrawing(QTextDocument &formula)
{
    // Laid out as the formula window lays it out, as wide as its widest line: the platform
    // shows the drawing among texts.
    const QImage image = drawFormula(formula, true);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace aos::exchange
