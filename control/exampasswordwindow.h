#pragma once

#include "control/passwordwindow.h"

namespace aos {

// The access code window before knowledge control: the right code leads to the staff
// category window and the registration behind it; a wrong one is ignored. When an exam was
// broken off, the instructor may continue it instead. A lock another computer left on the
// folder may be taken over here, once the instructor confirms it.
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
    // Asks whether to take over another computer's lock and does so; returns whether to go on.
    bool settleOtherComputersLock();
    // Offers to continue an interrupted exam; returns whether it goes on.
    bool offerToContinue();
};

} // namespace aos
