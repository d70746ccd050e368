#pragma once

#include "control/passwordwindow.h"

namespace aos {

// The access code window before knowledge control: the right code leads to the staff
// category window and the registration behind it; a wrong one is ignored. When an exam was
// broken off, the instructor may continue it instead.
class ExamPasswordWindow : public PasswordWindow
{
    Q_OBJECT

public:
    explicit ExamPasswordWindow(QWidget *owner = nullptr);

    QLabel *passwordCaptionLabel; // "Пароль" in tiny type
    QPushButton *enterButton;     // "Ввести"
    QPushButton *cancelButton;    // "Отмена"

    void enterCode();

private:
    // Offers to continue an interrupted exam; returns whether it goes on.
    bool offerToContinue();
};

} // namespace aos
