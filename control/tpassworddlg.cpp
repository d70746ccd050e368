/*
 * OKBtnClick checks the Password field of the PasswordWindow base with aos::accesscode::accepts.
 * If the code is accepted, it runs TForm17 modally as a child and then closes. If it is rejected,
 * it returns with this window still open.
 */
#include "control/tpassworddlg.h"

#include "app/formkit.h"
#include "app/modal.h"
#include "control/accesscode.h"
#include "control/tform17.h"
#include "control/windowparts.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using aos::form::named;

TPasswordDlg::TPasswordDlg(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("TPasswordDlg"), QStringLiteral("Окно ввода пароля..."))
{
    setSizeGripEnabled(false);
    // The code itself is never shown beside the field.
    Label2 = named(new QLabel(QStringLiteral("Пароль"), this), QLatin1StringView("Label2"));
    Label2->setFont(aos::form::font(QStringLiteral("Arial"), 8));
    Label2->setAlignment(Qt::AlignRight);
    layout()->addWidget(Label2);

    OKBtn = aos::controlparts::button(this, QLatin1StringView("OKBtn"), QStringLiteral("Ввести"), {}, u"ok");
    OKBtn->setDefault(true);
    CancelBtn = aos::controlparts::button(this, QLatin1StringView("CancelBtn"), QStringLiteral("Отмена"), {}, u"close");
    addButton(OKBtn);
    addButton(CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    // The window is shown non-modally, so its cancel button simply closes it.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
    // The width is held to at least 330 pixels and the size is fixed, so the window cannot be
    // resized.
    setFixedSize(sizeHint().expandedTo(QSize(330, 0)));
}

void TPasswordDlg::OKBtnClick()
{
    if (!aos::accesscode::accepts(Password->text()))
        return;
    {
        // The category window lives only inside this block, so it is destroyed once its modal run
        // returns and before this window closes.
        const std::unique_ptr<TForm17> categories(new TForm17(this));
        aos::showModal(categories.get());
    }
    close();
}
