#pragma once

#include <QPlainTextEdit>

namespace aos::editor {

// A wrapping text box for one line of a bank file: a long question reads whole, yet no line
// break can get in. Enter and Return are left to the window, and pasted line breaks become
// spaces.
class SingleLineTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SingleLineTextEdit(QWidget *parent = nullptr);

    // Sets the text without moving the cursor when it is already the same.
    void setLine(const QString &text);
    // The box grows with its wrapped text from `fewest` to `most` lines, and scrolls beyond.
    void setLineRange(int fewest, int most);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();

    int m_fewest = 1;
    int m_most = 1;
};

} // namespace aos::editor
