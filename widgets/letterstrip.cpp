/*
 * Draws a fixed-width black strip with its text set one letter under another in bold red, sharing
 * whatever height the frame gets evenly among the letters.
 */
#include "widgets/letterstrip.h"

#include "widgets/formkit.h"

#include <QPainter>

namespace aos {

LetterStrip::LetterStrip(const QString &text, QWidget *parent)
    : QFrame(parent)
    , m_text(text)
{
    form::setBackground(this, Qt::black);
    setFont(form::font(QStringLiteral("Arial"), 21, form::Bold));
    setFixedWidth(29);
}

QSize LetterStrip::sizeHint() const
{
    // Wants one font line per letter: five letters at a 24-pixel line height ask for 120 pixels.
    return {29, int(m_text.size()) * fontMetrics().height()};
}

QSize LetterStrip::minimumSizeHint() const
{
    // Letters close up on a short window rather than making it taller.
    return {29, 0};
}

void LetterStrip::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QColor(255, 0, 0));
    const QRectF area = contentsRect().adjusted(0, 4, 0, -4);
    // Each letter gets an equal cell of the area left after 4-pixel top and bottom insets: 200
    // pixels for 8 letters gives 25 each.
    const qreal step = area.height() / m_text.size();
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QRectF cell(area.left(), area.top() + i * step, area.width(), step);
        painter.drawText(cell, Qt::AlignCenter, QString(m_text[i]));
    }
}

} // namespace aos
