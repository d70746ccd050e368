/*
 * Implements the shared frame of the help windows: a vertical layout of a content area above a
 * button row that starts with a stretch. Subclasses fill the content area through helpers that
 * make bevels, groups and numbered Arial labels, each placed into a given layout or into the
 * content area. The fixed size constraint keeps the window at the size its content needs.
 */
#include "help/infowindow.h"

#include "platform/interaction.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace aos {

InfoWindow::InfoWindow(QWidget *owner, QLatin1StringView designedName, const QString &caption)
    : QDialog(owner)
{
    setObjectName(designedName);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size hint and stops the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content);
    m_buttonRow = new QHBoxLayout;
    // The stretch comes first, so the close button added later sits at the right.
    m_buttonRow->addStretch(1);
    layout->addLayout(m_buttonRow);
}

QFrame *InfoWindow::addBevel(QBoxLayout *into)
{
    QFrame *bevel = form::bevel(this);
    auto *lines = new QVBoxLayout(bevel);
    // Each bevel gets its own vertical layout, which the QWidget overload of addLine relies on.
    lines->setSpacing(2);
    (into ? into : m_content)->addWidget(bevel);
    return bevel;
}

QLabel *InfoWindow::addLine(const QString &text, const QColor &colour, QBoxLayout *into)
{
    auto *label = new QLabel(text, this);
    // Prefix increment: the first line is Label1 and the third is Label3, counted across the whole
    // window.
    label->setObjectName(QStringLiteral("Label%1").arg(++m_labelCount));
    label->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(label, colour);
    (into ? into : m_content)->addWidget(label);
    return label;
}

QLabel *InfoWindow::addLine(const QString &text, const QColor &colour, QWidget *group)
{
    // qobject_cast yields null if the group's layout is not a box layout, and addLine then falls
    // back to the content area.
    return addLine(text, colour, qobject_cast<QBoxLayout *>(group->layout()));
}

QWidget *InfoWindow::addGroup(const QString &title, const QColor &background, const QColor &titleColour)
{
    auto *group = new QGroupBox(title, this);
    form::setBackground(group, background);
    form::setTextColour(group, titleColour);
    form::setFontWhenPolished(group, form::font(QStringLiteral("Arial"), 14, form::Bold));
    auto *lines = new QVBoxLayout(group);
    lines->setSpacing(2);
    m_content->addWidget(group);
    return group;
}

QAbstractButton *InfoWindow::setCloseButton(QAbstractButton *button, QLatin1StringView name)
{
    button->setObjectName(name);
    m_buttonRow->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, reporting(this, &QWidget::close));
    return button;
}

QAbstractButton *InfoWindow::textButton(const QString &caption, QStringView glyph)
{
    auto *button = new QPushButton(caption, this);
    if (!glyph.isEmpty())
        button->setIcon(artwork::glyph(glyph));
    button->setFont(form::font(QStringLiteral("Arial"), 13, form::Bold));
    button->setMinimumSize(100, 30);
    return button;
}

void InfoWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring runs on every showing, after the base handler, and moves the frame geometry, so the
    // title bar is counted.
    if (m_centredOnScreen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace aos
