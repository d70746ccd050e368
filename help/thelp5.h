#pragma once

#include "help/infowindow.h"

// Help on answering a training question.
class THelp5 : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp5(QWidget *owner = nullptr);
};
