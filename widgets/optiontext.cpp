#include "widgets/optiontext.h"

#include <QGridLayout>
#include <QPalette>
#include <QScrollArea>

#include <algorithm>

namespace aos {

OptionText::OptionText(const QColor &background, const QColor &text, QWidget *parent)
    : QLabel(parent)
{
    // Bank texts are plain: a "<" in an option is a less-than sign, not markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMargin(3);
    // The tint fills the whole box, however many lines the text takes.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
    setAutoFillBackground(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize OptionText::sizeHint() const
{
    if (maximumWidth() >= QWIDGETSIZE_MAX)
        return QLabel::sizeHint();
    return {maximumWidth(), std::max(heightForWidth(maximumWidth()), minimumHeight())};
}

int OptionText::heightForWidth(int width) const
{
    return QLabel::heightForWidth(std::clamp(width, minimumWidth(), maximumWidth()));
}

OptionScroller optionScroller(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The option boxes are clicked; the wheel and the scroll bar move the area.
    area->setFocusPolicy(Qt::NoFocus);
    auto *options = new QWidget(area);
    auto *grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    area->setWidget(options);
    // The window's own ground shows between the options.
    area->viewport()->setAutoFillBackground(false);
    options->setAutoFillBackground(false);
    return {area, grid};
}

} // namespace aos
