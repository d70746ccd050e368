#pragma once

#include <QPlainTextEdit>

namespace aos {

// A read-only text box that shows whole lines only: a text longer than the box scrolls
// instead of showing a line cut in half at the bottom edge. It takes no keyboard focus.
class WholeLinesTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit WholeLinesTextView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keepWholeLines();

    bool m_fontChangeWaiting = false;
};

} // namespace aos
