#pragma once

#include "help/infowindow.h"

class QTextEdit;

// The general help window: shows the rich-text help file "help.rtf", read afresh for every
// new window.
class THelp_g : public aos::InfoWindow
{
    Q_OBJECT

public:
    explicit THelp_g(QWidget *owner = nullptr);

    QTextEdit *RichEdit1;

    void FormCreate();
};
