/*
 * Holds a plain-text box that wraps but never holds a line break. Enter is ignored so it reaches
 * the window, and pasted breaks turn into spaces. The height is refit to the wrapped line count on
 * each text change, on each width change and when the range is set.
 */
#include "editor/singlelinetextedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QResizeEvent>

#include <algorithm>

namespace aos::editor {

SingleLineTextEdit::SingleLineTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Refits on every edit, typed or set, so the box grows and shrinks as lines wrap.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fitHeight(); });
}

void SingleLineTextEdit::setLineRange(int fewest, int most)
{
    m_fewest = fewest;
    m_most = most;
    fitHeight();
}

void SingleLineTextEdit::fitHeight()
{
    // The lines the text wraps to at the present width, measured as the box will draw it.
    const int margin = int(document()->documentMargin());
    // The very tall rectangle keeps the measured text from being cut off. The width of at least 1
    // covers a viewport not yet laid out.
    const QRect wrapped = fontMetrics().boundingRect(
        QRect(0, 0, std::max(1, viewport()->width() - 2 * margin), 1 << 20), Qt::TextWordWrap, toPlainText());
    // For example, 75 px of wrapped text at 15 px spacing gives 5 lines, then clamped to the set
    // range. Until setLineRange is called the range is 1 to 1.
    const int lines = std::clamp(wrapped.height() / std::max(1, fontMetrics().lineSpacing()), m_fewest, m_most);
    setFixedHeight(lines * fontMetrics().lineSpacing() + 2 * margin + 2 * frameWidth() + 2);
}

void SingleLineTextEdit::setLine(const QString &text)
{
    // setPlainText moves the cursor to the start, so identical text is left alone.
    if (toPlainText() != text)
        setPlainText(text);
}

void SingleLineTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key event passes on to the parent widget, so the window can act on Enter.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SingleLineTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Only a width change alters wrapping. The height set by fitHeight itself does not trigger
    // another fit.
    if (event->oldSize().width() != event->size().width())
        fitHeight();
}

void SingleLineTextEdit::insertFromMimeData(const QMimeData *source)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    // Each run of CR/LF becomes one space, so "a\r\nb" is inserted as "a b".
    insertPlainText(source->text().replace(lineBreaks, QStringLiteral(" ")));
}

} // namespace aos::editor
