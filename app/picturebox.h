#pragma once

#include <QLabel>

namespace aos {

// An image box: shows a picture unscaled and tells when it is clicked.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Shows the system's picture `name` drawn at `size`. It is drawn when the box is first
    // shown: the many windows made hidden at start-up cost nothing for their pictures.
    void setArtwork(QStringView name, QSize size);
    // A box named `objectName`, of `size`, showing the system's picture `name`.
    static PictureBox *forArtwork(QWidget *parent, QLatin1StringView objectName, QStringView name, QSize size);

Q_SIGNALS:
    void clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawArtwork();

    bool m_pressed = false;
    QString m_artwork; // still to be drawn
    QSize m_artworkSize;
};

} // namespace aos
