#pragma once

#include "help/infowindow.h"

class QTextEdit;

namespace aos {

// The general help window: shows the rich-text help file "help.rtf", read afresh for every
// new window.
class GeneralHelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit GeneralHelpWindow(QWidget *owner = nullptr);

    QTextEdit *helpText;

    void loadHelpFile();

protected:
    // Every showing starts at the top left of the help.
    void showEvent(QShowEvent *event) override;

private:
    void showFromTheStart();
};

} // namespace aos
