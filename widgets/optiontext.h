#pragma once

#include <QLabel>

class QGridLayout;
class QScrollArea;

namespace aos {

// An option's text in a question window: plain text on a tinted ground, wrapped at its width
// and as tall as its whole text (a layout asks heightForWidth()), so that no option is ever
// cut. Several of them that need more room than the window has go into a scroll area.
//
// It asks for its whole maximum width, so that the options of a window stand in one column
// beside their boxes however wide the window is made.
class OptionText : public QLabel
{
    Q_OBJECT

public:
    OptionText(const QColor &background, const QColor &text, QWidget *parent = nullptr);

    QString toPlainText() const { return text(); }
    void setPlainText(const QString &text) { setText(text); }

    QSize sizeHint() const override;
    // At the width it will take: a layout may offer more room than its maximum width.
    int heightForWidth(int width) const override;
};

// The options' place in a window: a grid in a scroll area. The options take the room their
// texts need, and the area scrolls when together they need more than the window has.
struct OptionScroller
{
    QScrollArea *area;
    QGridLayout *grid;
};
OptionScroller optionScroller(QWidget *parent);

} // namespace aos
