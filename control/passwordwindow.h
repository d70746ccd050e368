#pragma once

#include <QDialog>

#include <optional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace aos {
class StatusPanels;

// What both access code windows share: the masked code field under "Введите пароль:", a help
// button, a close button in the lower right corner and a two-panel status bar. The field is
// emptied whenever the window closes, so that the next person cannot enter by pressing the
// button again.
class PasswordWindow : public QDialog
{
    Q_OBJECT

public:
    QLabel *promptLabel;
    QLineEdit *passwordEdit;
    QPushButton *helpButton; // "Помощь"
    QToolButton *closeButton;
    StatusPanels *statusPanels;

protected:
    PasswordWindow(QWidget *owner, QLatin1StringView designedName, const QString &caption);

    // The row of buttons under the field, for the window's own buttons.
    void addButton(QPushButton *button);

    enum class Sizing { Resizable, Fixed };
    // Sizes the window to its contents, at least `minimumWidth` wide, when it is first shown:
    // measuring its texts loads their fonts, which a window made hidden at start-up may
    // never need.
    void sizeToContentsWhenShown(int minimumWidth, Sizing sizing);

    void setVisible(bool visible) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showHelp();

    QHBoxLayout *m_buttons;
    std::optional<std::pair<int, Sizing>> m_pendingSize;
};

} // namespace aos
