/*
 * Builds the part shared by both access code windows: a prompt, a masked field, a row for the
 * subclass's buttons, help and close buttons, and a two-panel status bar. Subclasses add their
 * buttons with addButton() and may ask for sizing to contents. setVisible() applies that sizing
 * once, just before the window is first shown. Every hide empties the field, whether it comes from
 * the close button, the dialog's own close or a subclass.
 */
#include "control/passwordwindow.h"

#include "platform/interaction.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

using form::named;

PasswordWindow::PasswordWindow(QWidget *owner, QLatin1StringView designedName, const QString &caption)
    : QDialog(owner)
{
    setObjectName(designedName);
    setWindowTitle(caption);

    // Prompt and field use the same bold 16-point Arial.
    promptLabel = named(new QLabel(QStringLiteral("Введите пароль:"), this), QLatin1StringView("Label1"));
    promptLabel->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    passwordEdit = named(new QLineEdit(this), QLatin1StringView("Password"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    form::setFontWhenPolished(passwordEdit, form::font(QStringLiteral("Arial"), 16, form::Bold));

    helpButton = controlparts::button(this, QLatin1StringView("BitBtn2"), QStringLiteral("Помощь"), {}, u"help");
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &PasswordWindow::showHelp));

    // A tool button with a 24-pixel icon only; its click closes the dialog, which hides it and so
    // empties the field in hideEvent().
    closeButton = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    closeButton->setIcon(artwork::glyph(u"exit"));
    closeButton->setIconSize(QSize(24, 24));
    closeButton->setToolTip(QStringLiteral("Закрыть окно"));
    connect(closeButton, &QToolButton::clicked, this, reporting(this, &QDialog::close));

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    // A left-aligned 220-wide panel with the instructor-only note, then an empty 80-wide panel.
    statusPanels->addPanel(220, Qt::AlignLeft, QStringLiteral("Доступ только для инструктора"));
    statusPanels->addPanel(80);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(passwordEdit);
    // Created empty here and kept as a member, so addButton() can fill it only after this
    // constructor has run.
    m_buttons = new QHBoxLayout;
    layout->addLayout(m_buttons);
    auto *lowerRow = new QHBoxLayout;
    lowerRow->addWidget(helpButton);
    lowerRow->addStretch();
    lowerRow->addWidget(closeButton);
    layout->addLayout(lowerRow);
    layout->addWidget(statusPanels);
}

void PasswordWindow::addButton(QPushButton *button)
{
    m_buttons->addWidget(button);
}

void PasswordWindow::sizeToContentsWhenShown(int minimumWidth, Sizing sizing)
{
    // Only stores the request; a second call before showing replaces the first.
    m_pendingSize.emplace(minimumWidth, sizing);
}

void PasswordWindow::setVisible(bool visible)
{
    // The request is cleared before sizing, so only the first showing after a request resizes;
    // later showings keep whatever size the window has.
    if (visible && m_pendingSize) {
        const auto [minimumWidth, sizing] = *m_pendingSize;
        m_pendingSize.reset();
        // The hint is widened to at least minimumWidth, with the height left as hinted: a 180 by
        // 120 hint with minimumWidth 300 gives 300 by 120.
        const QSize size = sizeHint().expandedTo(QSize(minimumWidth, 0));
        if (sizing == Sizing::Fixed)
            setFixedSize(size);
        else
            resize(size);
    }
    QDialog::setVisible(visible);
}

void PasswordWindow::hideEvent(QHideEvent *event)
{
    // Emptied on every hide, before the base handler runs.
    passwordEdit->clear();
    QDialog::hideEvent(event);
}

void PasswordWindow::showHelp()
{
    interaction().showMessage(
        QStringLiteral("Введите код доступа, который назначил инструктор, и нажмите кнопку ввода. "
                       "Код можно сменить командой aos --set-access-code."));
}

} // namespace aos
