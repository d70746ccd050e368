#pragma once

#include "help/infowindow.h"

namespace aos {

class PictureBox;

// The reference window.
class ReferenceWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit ReferenceWindow(QWidget *owner = nullptr);

    // The message of the small picture.
    static QString contactMessage();

    PictureBox *contactPicture;

    void showContactMessage();
};

} // namespace aos
