#pragma once

#include "help/infowindow.h"

namespace aos {

// Help on answering a training question.
class AnsweringHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit AnsweringHelpWindow(QWidget *owner = nullptr);
};

} // namespace aos
