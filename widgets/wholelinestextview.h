#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace aos {

// A read-only text box that shows whole lines only: a text longer than the box scrolls
// instead of showing a line cut in half at the bottom edge. It takes no keyboard focus.
//
// The windows made hidden at start-up hold dozens of these, and a text edit is costly to
// make, in time and memory, so the box makes the edit that shows its text when it is first
// polished, just before it is first shown, or when the edit is asked for; until then it
// keeps the text itself. The edit takes the box's font and palette, and fills the box.
class WholeLinesTextView : public QWidget
{
    Q_OBJECT

public:
    explicit WholeLinesTextView(QWidget *parent = nullptr);

    QString toPlainText() const;
    void setPlainText(const QString &text);
    void clear() { setPlainText({}); }
    void setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    // Where the lines stand across the box.
    void setAlignment(Qt::Alignment alignment);

    // The edit that shows the text, made now if it was not yet.
    QPlainTextEdit *textEdit() const;

protected:
    bool event(QEvent *event) override;

private:
    void applyAlignment();

    mutable QPlainTextEdit *m_edit = nullptr;
    QString m_text;
    Qt::ScrollBarPolicy m_verticalScrollBarPolicy = Qt::ScrollBarAsNeeded;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace aos
