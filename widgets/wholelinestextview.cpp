#include "widgets/wholelinestextview.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace aos {
namespace {

// The edit inside the box: read-only, out of the Tab order, its text area cut to whole lines.
class WholeLinesEdit final : public QPlainTextEdit
{
public:
    explicit WholeLinesEdit(QWidget *parent)
        : QPlainTextEdit(parent)
    {
        setReadOnly(true);
        // Nothing to type here: Tab passes on to the controls that take input.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        keepWholeLines();
    }

    void changeEvent(QEvent *event) override
    {
        QPlainTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            keepWholeLines();
    }

private:
    void keepWholeLines()
    {
        // The text area is shortened by what would show only part of a line: below the top
        // margin it holds whole lines and nothing else, since lines are drawn over the
        // bottom margin too.
        const int line = fontMetrics().lineSpacing();
        const int text = contentsRect().height() - int(document()->documentMargin());
        const int spare = text > line ? text % line : 0;
        if (viewportMargins().bottom() != spare)
            setViewportMargins(0, 0, 0, spare);
    }
};

} // namespace

WholeLinesTextView::WholeLinesTextView(QWidget *parent)
    : QWidget(parent)
{
    // As a text edit lies in a layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QPlainTextEdit *WholeLinesTextView::textEdit() const
{
    if (m_edit)
        return m_edit;
    auto *self = const_cast<WholeLinesTextView *>(this);
    m_edit = new WholeLinesEdit(self);
    m_edit->setVerticalScrollBarPolicy(m_verticalScrollBarPolicy);
    self->applyAlignment();
    m_edit->setPlainText(m_text);
    self->m_text.clear();
    auto *layout = new QVBoxLayout(self);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box keeps the sizes it was given; the edit's own only hint at its size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_edit);
    return m_edit;
}

QString WholeLinesTextView::toPlainText() const
{
    return textEdit()->toPlainText();
}

void WholeLinesTextView::setPlainText(const QString &text)
{
    if (m_edit)
        m_edit->setPlainText(text);
    else
        m_text = text;
}

void WholeLinesTextView::setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_verticalScrollBarPolicy = policy;
    if (m_edit)
        m_edit->setVerticalScrollBarPolicy(policy);
}

void WholeLinesTextView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    if (m_edit)
        applyAlignment();
}

void WholeLinesTextView::applyAlignment()
{
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(m_alignment);
    m_edit->document()->setDefaultTextOption(option);
}

bool WholeLinesTextView::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        textEdit();
    return QWidget::event(event);
}

} // namespace aos
