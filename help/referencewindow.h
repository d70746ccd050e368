#pragma once

#include "help/infowindow.h"

namespace aos {

class PictureBox;

// The reference window.
class ReferenceWindow : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit ReferenceWindow(QWidget *owner = nullptr);

    // The message of the small picture.
    static QString contactMessage();

    aos::PictureBox *contactPicture;

    void showContactMessage();
};

} // namespace aos
