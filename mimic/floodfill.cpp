/*
 * Paints the region around a seed, stopping at opaque black pixels, with a scan-line fill over a
 * stack of pending points. The constructor converts the caller's image to premultiplied ARGB in
 * place, so the image is changed before any fill.
 */
#include "mimic/floodfill.h"

#include <QBitArray>

#include <vector>

namespace aos {

FloodFill::FloodFill(QImage &canvas)
    : m_canvas(canvas)
{
    if (m_canvas.format() != QImage::Format_ARGB32_Premultiplied)
        m_canvas.convertTo(QImage::Format_ARGB32_Premultiplied);
}

bool FloodFill::isBorder(int x, int y) const
{
    // Only exactly opaque black is a border; a transparent or near-black pixel is filled through.
    return m_canvas.pixel(x, y) == qRgb(0, 0, 0);
}

void FloodFill::fill(QPoint seed, const QColor &colour)
{
    const int width = m_canvas.width();
    const int height = m_canvas.height();
    if (!m_canvas.rect().contains(seed) || isBorder(seed.x(), seed.y()))
        return;

    // Scan-line fill with an explicit stack; `visited` keeps it finite when the fill colour
    // is already there.
    const QRgb paint = colour.rgba();
    QBitArray visited(width * height);
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        const int y = point.y();
        int left = point.x();
        if (visited.testBit(y * width + left))
            continue;
        // Extend the run leftwards until a border, a painted pixel or column 0.
        while (left > 0 && !isBorder(left - 1, y) && !visited.testBit(y * width + left - 1))
            --left;
        bool aboveOpen = false;
        bool belowOpen = false;
        for (int x = left; x < width && !isBorder(x, y) && !visited.testBit(y * width + x); ++x) {
            visited.setBit(y * width + x);
            m_canvas.setPixel(x, y, paint);
            // Only the first fillable pixel of each stretch above or below is pushed: a free run x
            // = 3..7 in row y - 1 pushes (3, y - 1) alone, keeping the stack short.
            for (auto [row, open] : {std::pair{y - 1, &aboveOpen}, std::pair{y + 1, &belowOpen}}) {
                if (row < 0 || row >= height)
                    continue;
                const bool fillable = !isBorder(x, row) && !visited.testBit(row * width + x);
                if (fillable && !*open)
                    pending.emplace_back(x, row);
                *open = fillable;
            }
        }
    }
}

} // namespace aos
