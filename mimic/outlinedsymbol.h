#pragma once

#include "mimic/mimiccontrol.h"

#include <QList>
#include <QPoint>
#include <QPolygon>

#include <optional>

namespace aos {

// A symbol drawn as black outlines filled with the control's colour, on a silver
// background. Every paint draws it whole from the current size:
// 1. the background: silver flood-filled from the background seed (none for some symbols);
// 2. the closed outlines, 1 pixel, black;
// 3. the colour flood-filled from each inside seed.
// The fills see the control's own drawing only; what lies outside them shows the parent.
class OutlinedSymbol : public MimicControl
{
    Q_OBJECT

public:
    struct Drawing
    {
        std::optional<QPoint> backgroundSeed;
        QList<QPolygon> outlines;
        QList<QPoint> insideSeeds;
    };

    // The symbol at width `w` and height `h`.
    virtual Drawing drawing(int w, int h) const = 0;

    // The symbol's pixels; those the parent shows through are transparent.
    QImage render() const;

protected:
    using MimicControl::MimicControl;

    void paintEvent(QPaintEvent *event) override;
};

} // namespace aos
