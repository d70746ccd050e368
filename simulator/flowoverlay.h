#pragma once

#include <QWidget>

namespace aos::sim {

class PaintedFlow;

// Lies over the whole diagram and draws the painted flow on top of the pipes, so that the
// painting survives every repaint. Clicks pass through it to the controls below.
class FlowOverlay : public QWidget
{
    Q_OBJECT

public:
    FlowOverlay(const PaintedFlow &flow, QWidget *diagram);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PaintedFlow &m_flow;
};

} // namespace aos::sim
