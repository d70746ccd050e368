/*
 * Draws a named picture into a label only when the box is first shown, and turns a left press and
 * release inside it into clicked(). setArtwork stores the name and size and clears any old pixmap,
 * drawing at once only if the box is already visible. drawArtwork renders it and then forgets the
 * name, so later shows do not redraw it.
 */
#include "app/picturebox.h"

#include "app/artwork.h"

#include <QMouseEvent>

namespace aos {

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setArtwork(QStringView name, QSize size)
{
    m_artwork = name.toString();
    m_artworkSize = size;
    clear();
    if (isVisible())
        drawArtwork();
}

PictureBox *PictureBox::forArtwork(QWidget *parent, QLatin1StringView objectName, QStringView name, QSize size)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(objectName);
    box->setFixedSize(size);
    box->setArtwork(name, size);
    return box;
}

void PictureBox::showEvent(QShowEvent *event)
{
    drawArtwork();
    QLabel::showEvent(event);
}

void PictureBox::drawArtwork()
{
    if (!m_artwork.isEmpty()) {
        setPixmap(artwork::picture(m_artwork, m_artworkSize));
        m_artwork.clear();
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // A press of any other button clears the flag, so a left press followed by a right press gives
    // no click.
    m_pressed = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release of the left button over the box.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}

} // namespace aos
