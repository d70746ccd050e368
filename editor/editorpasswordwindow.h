#pragma once

#include "control/passwordwindow.h"

namespace aos {

// The access code window before the question bank editor: the right code opens the editor,
// a wrong one is told so and the window waits for the next try.
class EditorPasswordWindow : public PasswordWindow
{
    Q_OBJECT

public:
    explicit EditorPasswordWindow(QWidget *owner = nullptr);

    QPushButton *enterButton; // "ВВЕСТИ"

    void enterCode();

Q_SIGNALS:
    void accepted();
};

} // namespace aos
