#pragma once

#include "help/infowindow.h"

// Help on answering a training question.
class AnsweringHelpWindow : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit AnsweringHelpWindow(QWidget *owner = nullptr);
};
