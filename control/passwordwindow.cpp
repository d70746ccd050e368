#include "control/passwordwindow.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/statuspanels.h"
#include "control/windowparts.h"
#include "platform/interaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

using form::named;

PasswordWindow::PasswordWindow(QWidget *owner, QLatin1StringView className, const QString &caption)
    : QDialog(owner)
{
    setObjectName(className);
    setWindowTitle(caption);

    Label1 = named(new QLabel(QStringLiteral("Введите пароль:"), this), QLatin1StringView("Label1"));
    Label1->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    Password = named(new QLineEdit(this), QLatin1StringView("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));

    BitBtn2 = controlparts::button(this, QLatin1StringView("BitBtn2"), QStringLiteral("Помощь"), {}, u"help");
    connect(BitBtn2, &QPushButton::clicked, this, &PasswordWindow::BitBtn2Click);

    SpeedButton1 = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    SpeedButton1->setIcon(artwork::glyph(u"exit"));
    SpeedButton1->setIconSize(QSize(24, 24));
    SpeedButton1->setToolTip(QStringLiteral("Закрыть окно"));
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::close);

    StatusBar1 = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(220, Qt::AlignLeft, QStringLiteral("Доступ только для инструктора"));
    StatusBar1->addPanel(80);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Password);
    m_buttons = new QHBoxLayout;
    layout->addLayout(m_buttons);
    auto *lowerRow = new QHBoxLayout;
    lowerRow->addWidget(BitBtn2);
    lowerRow->addStretch();
    lowerRow->addWidget(SpeedButton1);
    layout->addLayout(lowerRow);
    layout->addWidget(StatusBar1);
}

void PasswordWindow::addButton(QPushButton *button)
{
    m_buttons->addWidget(button);
}

void PasswordWindow::hideEvent(QHideEvent *event)
{
    Password->clear();
    QDialog::hideEvent(event);
}

void PasswordWindow::BitBtn2Click()
{
    interaction().showMessage(QStringLiteral("Введите код доступа, который назначил инструктор, и нажмите кнопку ввода. "
                                             "Код можно сменить командой aos --set-access-code."));
}

} // namespace aos
