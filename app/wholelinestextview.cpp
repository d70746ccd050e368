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

// A hidden view measures nothing: many are made hidden at start-up, each given its font,
// and measuring loads the font. Showing it measures once.
void WholeLinesTextView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        keepWholeLines();
}

void WholeLinesTextView::showEvent(QShowEvent *event)
{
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
