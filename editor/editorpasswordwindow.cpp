/*
 * Guards the editor with the access code. The default ENTER button runs enterCode, which checks
 * the whole typed text with accesscode::accepts. A match closes the window and emits accepted. A
 * miss shows the shared wrong-code message, empties the field and refocuses it for another try.
 */
#include "editor/editorpasswordwindow.h"

#include "control/resultspasswordwindow.h"
#include "exam/accesscode.h"
#include "platform/interaction.h"
#include "widgets/windowparts.h"

#include <QLineEdit>
#include <QPushButton>

namespace aos {

EditorPasswordWindow::EditorPasswordWindow(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("EditorPasswordWindow"), QStringLiteral("Окно пароля"))
{
    enterButton = controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("ВВЕСТИ"), {}, u"ok");
    enterButton->setDefault(true);
    addButton(enterButton);
    connect(enterButton, &QPushButton::clicked, this, reporting(this, &EditorPasswordWindow::enterCode));
    sizeToContentsWhenShown(330, Sizing::Resizable);
}

void EditorPasswordWindow::enterCode()
{
    if (!accesscode::accepts(passwordEdit->text())) {
        interaction().showMessage(ResultsPasswordWindow::wrongCodeText());
        passwordEdit->clear();
        passwordEdit->setFocus();
        return;
    }
    close();
    Q_EMIT accepted();
}

} // namespace aos
