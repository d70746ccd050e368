#pragma once

#include "help/infowindow.h"

namespace aos {
class PictureBox;
}

// The reference window.
class TForm8 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *owner = nullptr);

    // The message of the small picture.
    static QString contactMessage();

    aos::PictureBox *Image1;

    void Image1Click();
};
