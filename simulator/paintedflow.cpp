/*
 * Keeps the strokes painted over the pipes. begin() first completes any stroke in progress, so
 * only the last stroke is ever partly painted. advanceTo() only moves forward, and once the
 * current stroke is whole it drops older strokes on the same pipe.
 */
#include "simulator/paintedflow.h"

#include <algorithm>

namespace aos::sim {

void PaintedFlow::begin(const QString &pipe, const Stroke &stroke, const QColor &colour)
{
    finish();
    m_strokes.push_back({pipe, stroke, colour, 0});
}

QRect PaintedFlow::advanceTo(int count)
{
    if (m_strokes.empty())
        return {};
    PaintedStroke &current = m_strokes.back();
    // The count never goes backwards or past the end: with 30 of 50 painted, a count of 10 stays
    // 30 and 80 becomes 50.
    count = std::clamp(count, current.painted, current.stroke.length);
    if (count == current.painted)
        return {};
    const QRect changed = current.stroke.firstPixels(count);
    current.painted = count;
    if (count == current.stroke.length) {
        // The same pipe painted by the same routine: the new stroke hides the old one.
        const auto last = m_strokes.end() - 1;
        const QString &pipe = last->pipe;
        m_strokes.erase(
            std::remove_if(m_strokes.begin(), last, [&](const PaintedStroke &earlier) { return earlier.pipe == pipe; }),
            last);
    }
    return changed;
}

QRect PaintedFlow::finish()
{
    return m_strokes.empty() ? QRect() : advanceTo(m_strokes.back().stroke.length);
}

bool PaintedFlow::isPainting() const
{
    return !m_strokes.empty() && m_strokes.back().painted < m_strokes.back().stroke.length;
}

} // namespace aos::sim
