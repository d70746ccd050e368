/*
 * Image boxes: PictureBox draws a named system picture on first paint and caches it, asks layouts
 * for its room and emits clicked for a left press and release inside it; showPicture sets up any
 * label to show an image unscaled.
 */
#include "widgets/picturebox.h"

#include "widgets/artwork.h"

#include <QMouseEvent>
#include <QPainter>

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
    // Dropping the cached pixmap makes the next paint draw the new picture.
    m_drawnArtwork = {};
    clear();
    update();
}

PictureBox *PictureBox::forArtwork(QWidget *parent, QLatin1StringView objectName, QStringView name, QSize size)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(objectName);
    box->setFixedSize(size);
    box->setArtwork(name, size);
    return box;
}

QSize PictureBox::sizeHint() const
{
    if (m_artwork.isEmpty())
        return QLabel::sizeHint();
    // The picture plus contents margins and margin: a 100×80 picture with 1-pixel contents margins
    // and no margin asks for 102×82.
    return m_artworkSize.grownBy(contentsMargins()) + QSize(2 * margin(), 2 * margin());
}

QSize PictureBox::minimumSizeHint() const
{
    // With a picture the box never offers to shrink below it.
    return m_artwork.isEmpty() ? QLabel::minimumSizeHint() : sizeHint();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_artwork.isEmpty())
        return;
    if (m_drawnArtwork.isNull())
        m_drawnArtwork = artwork::picture(m_artwork, m_artworkSize);
    QPainter(this).drawPixmap(contentsRect().topLeft(), m_drawnArtwork);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // A press of any other button cancels a pending click.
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

void showPicture(QLabel *box, const QImage &picture)
{
    // Resets every setting that would shift or scale the image, whatever the label was set to
    // before.
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setScaledContents(false);
    box->setIndent(0);
    box->setMargin(0);
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(picture));
}

} // namespace aos
