#pragma once

#include <QLabel>
#include <QPixmap>

namespace aos {

// Shows `picture` in an image box the way the system's picture boxes draw: unscaled, from
// the box's top-left corner, clipped to the box. A null picture empties the box.
void showPicture(QLabel *box, const QImage &picture);

// An image box: shows a picture unscaled and tells when it is clicked.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Shows the system's picture `name` drawn at `size`, at the box's top left. It is drawn
    // when the box is first painted, and kept: a window costs nothing for its pictures until
    // it is on the screen. The box asks a layout for the picture's room, as one showing it does.
    void setArtwork(QStringView name, QSize size);
    // A box named `objectName`, of `size`, showing the system's picture `name`.
    static PictureBox *forArtwork(QWidget *parent, QLatin1StringView objectName, QStringView name, QSize size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    QString m_artwork;
    QSize m_artworkSize;
    QPixmap m_drawnArtwork; // once first painted
};

} // namespace aos
