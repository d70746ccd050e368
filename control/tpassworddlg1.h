#pragma once

#include "control/passwordwindow.h"

// The access code window before the results: the right code shows the result log of the
// last exam with its overall grade; a wrong one is told so. Either way the window closes.
class TPasswordDlg1 : public aos::PasswordWindow
{
    Q_OBJECT

public:
    explicit TPasswordDlg1(QWidget *owner = nullptr);

    static QString wrongCodeText();

    QPushButton *BitBtn3; // "ВВЕСТИ"
    QPushButton *BitBtn4; // "ОЧИСТИТЬ"

    void BitBtn3Click();
    void BitBtn4Click();
};
