#pragma once

#include "simulator/flowpath.h"

#include <QColor>
#include <QString>

#include <vector>

namespace aos::sim {

// What has been painted over the pipes of a diagram, so that every repaint shows it: one
// stroke per pipe, plus the stroke being painted over it. A stroke that is complete
// covers whatever was painted on its pipe before.
class PaintedFlow
{
public:
    struct PaintedStroke
    {
        QString pipe;
        Stroke stroke;
        QColor colour;
        int painted = 0; // pixels painted so far
    };

    // Starts painting `stroke` on `pipe` in `colour`, with no pixel painted yet.
    void begin(const QString &pipe, const Stroke &stroke, const QColor &colour);
    // Paints the current stroke up to its first `count` pixels. Returns the area that changed.
    QRect advanceTo(int count);
    // Paints the rest of the current stroke. Returns the area that changed.
    QRect finish();
    bool isPainting() const;

    // In painting order: later strokes lie over earlier ones.
    const std::vector<PaintedStroke> &strokes() const { return m_strokes; }

private:
    std::vector<PaintedStroke> m_strokes;
};

} // namespace aos::sim
