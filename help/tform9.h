#pragma once

#include "help/infowindow.h"

// Help on the examinee registration window.
class TForm9 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit TForm9(QWidget *owner = nullptr);
};
