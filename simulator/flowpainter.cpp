#include "simulator/flowpainter.h"

#include "platform/interaction.h"
#include "simulator/flowoverlay.h"
#include "simulator/paintingpace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace aos::sim {

using namespace std::chrono_literals;

FlowPainter::FlowPainter(QWidget *diagram)
    : QObject(diagram)
    , m_overlay(new FlowOverlay(m_flow, diagram))
{
    // Over everything else on the diagram, so that the painted flow stays in view.
    m_overlay->raise();
}

FlowPainter::~FlowPainter() = default;

void FlowPainter::paint(const QString &pipe, const Stroke &stroke, const QColor &colour, quint16 speedFactor,
                        int pathPixels)
{
    m_flow.begin(pipe, stroke, colour);
    if (paintingPace() == PaintingPace::Timed && !m_finishAtOnce) {
        const qint64 pause = qMax<qint64>(pixelPause(speedFactor, pathPixels).count(), 1);
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer frame;
        frame.setTimerType(Qt::PreciseTimer);
        frame.setInterval(10ms);
        const auto step = [&] {
            // The first pixel at once, each further one after a pause.
            const qint64 due = clock.nsecsElapsed() / pause + 1;
            m_overlay->update(m_flow.advanceTo(int(qMin<qint64>(due, stroke.length))));
            if (!m_flow.isPainting())
                loop.quit();
        };
        connect(&frame, &QTimer::timeout, &loop, reporting(step));
        step();
        if (m_flow.isPainting()) {
            const QScopedValueRollback painting(m_painting, true);
            const QScopedValueRollback current(m_loop, &loop);
            frame.start();
            // Repaints and timers go on; input goes through eventFilter().
            qApp->installEventFilter(this);
            loop.exec();
            qApp->removeEventFilter(this);
        }
    }
    // At full speed, or when the application ends during the painting: the pipe is painted.
    m_overlay->update(m_flow.finish());
}

void FlowPainter::releaseHeldInput()
{
    // Posted, not sent: each comes as fresh input once the handler that painted has returned.
    std::vector<HeldInput> held = std::exchange(m_heldInput, {});
    for (HeldInput &input : held) {
        if (input.target)
            QCoreApplication::postEvent(input.target, input.event.release());
    }
}

bool FlowPainter::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_painting)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_finishAtOnce = true;
            m_loop->quit();
            return true;
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A click or key meanwhile is not lost but handled when the painting ends (a "+"
        // right after a check, say).
        m_heldInput.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace aos::sim
