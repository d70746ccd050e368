#pragma once

#include "simulator/flowpath.h"
#include "simulator/paintedflow.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEventLoop;
class QWidget;

namespace aos::sim {

class FlowOverlay;

// Paints the flow over the pipes of a diagram, pixel by pixel at the exercise's pace. While
// a pipe is painted the exercise stands still: repaints and timers go on, Esc finishes the
// painting at once, and other clicks and keys are held and handed on once the operation
// that painted has ended.
class FlowPainter : public QObject
{
    Q_OBJECT

public:
    // The overlay lies over everything on `diagram` made before it.
    explicit FlowPainter(QWidget *diagram);
    ~FlowPainter() override;

    // Paints `stroke` on `pipe` in `colour`; the whole path of `pathPixels` pixels takes the
    // time the speed factor names. Returns when the pipe is painted.
    void paint(const QString &pipe, const Stroke &stroke, const QColor &colour, quint16 speedFactor, int pathPixels);
    bool isPainting() const { return m_painting; }
    // A new operation: Esc pressed during the last one no longer hurries the painting.
    void beginOperation() { m_finishAtOnce = false; }
    // Hands the clicks and keys held during the painting to their targets, in order.
    void releaseHeldInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An input event that came while the flow was painted, for its target to get afterwards.
    struct HeldInput
    {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };

    PaintedFlow m_flow;
    FlowOverlay *m_overlay;
    bool m_painting = false;
    bool m_finishAtOnce = false; // Esc was pressed during this operation's painting
    QEventLoop *m_loop = nullptr;
    std::vector<HeldInput> m_heldInput;
};

} // namespace aos::sim
