#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace aos {

// The flood fill of the mimic diagrams: paints every pixel that can be reached from a seed
// through its four neighbours without crossing a black pixel, within the image. A seed
// outside the image or on a black pixel paints nothing.
class FloodFill
{
public:
    explicit FloodFill(QImage &canvas);

    void fill(QPoint seed, const QColor &colour);

private:
    bool isBorder(int x, int y) const;

    QImage &m_canvas;
};

} // namespace aos
