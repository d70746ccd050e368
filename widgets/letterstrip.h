#pragma once

#include <QFrame>

namespace aos {

// The black strip along the right edge of an exam window that reads its text downwards, a
// letter under another, spread over whatever height the window has.
class LetterStrip : public QFrame
{
    Q_OBJECT

public:
    LetterStrip(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace aos
