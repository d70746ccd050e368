#include "exchange/formuladrawing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace aos::exchange {
namespace {

// The width of the formula boxes of the training window, which wrap the formula's lines.
constexpr int kFormulaBoxWidth = 295;

} // namespace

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
    formula.setTextWidth(kFormulaBoxWidth);
    // The lines are as wide as their widest, not the box: the platform shows the drawing
    // among texts.
    const QSize size(int(std::ceil(std::min<qreal>(formula.idealWidth(), kFormulaBoxWidth))),
                     int(std::ceil(formula.size().height())));
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        formula.drawContents(&painter, QRectF(QPointF(0, 0), size));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace aos::exchange
