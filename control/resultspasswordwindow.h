#pragma once

#include "control/passwordwindow.h"

namespace aos {

// The access code window before the results: the right code shows the result log of the
// last exam with its overall grade; a wrong one is told so. Either way the window closes.
class ResultsPasswordWindow : public PasswordWindow
{
    Q_OBJECT

public:
    explicit ResultsPasswordWindow(QWidget *owner = nullptr);

    static QString wrongCodeText();

    QPushButton *enterButton; // "ВВЕСТИ"
    QPushButton *clearButton; // "ОЧИСТИТЬ"

    void enterCode();
    void clearCode();
};

} // namespace aos
