#include "app/wholelinestextview.h"

#include <QEvent>

namespace aos {

WholeLinesTextView::WholeLinesTextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Nothing to type here: Tab passes on to the controls that take input.
    setFocusPolicy(Qt::NoFocus);
}

void WholeLinesTextView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    keepWholeLines();
}

// A hidden view neither measures nor lays its text out anew in a new font: many are made
// hidden at start-up, each given its font, and either would load the font. Showing it
// catches up once.
void WholeLinesTextView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !isVisible()) {
        m_fontChangeWaiting = true;
        return;
    }
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        keepWholeLines();
}

void WholeLinesTextView::showEvent(QShowEvent *event)
{
    if (m_fontChangeWaiting) {
        m_fontChangeWaiting = false;
        QEvent fontChange(QEvent::FontChange);
        QPlainTextEdit::changeEvent(&fontChange);
    }
    QPlainTextEdit::showEvent(event);
    keepWholeLines();
}

void WholeLinesTextView::keepWholeLines()
{
    // The text area is shortened by what would show only part of a line: below the top
    // margin it holds whole lines and nothing else, since lines are drawn over the bottom
    // margin too.
    const int line = fontMetrics().lineSpacing();
    const int text = contentsRect().height() - int(document()->documentMargin());
    const int spare = text > line ? text % line : 0;
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

} // namespace aos
