#pragma once

#include "control/passwordwindow.h"

// The access code window before knowledge control: the right code leads to the staff
// category window and the registration behind it; a wrong one is ignored.
class TPasswordDlg : public aos::PasswordWindow
{
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget *owner = nullptr);

    QLabel *Label2;         // "Пароль" in tiny type
    QPushButton *OKBtn;     // "Ввести"
    QPushButton *CancelBtn; // "Отмена"

    void OKBtnClick();
};
