/*
 * Checks the Password field with aos::accesscode::accepts. If the code is accepted, it reads
 * result.txt into a report and shows that report in a modal TForm6; if not, it shows a message.
 */
#include "control/tpassworddlg1.h"

#include "app/modal.h"
#include "control/accesscode.h"
#include "control/resultlog.h"
#include "control/tform6.h"
#include "control/windowparts.h"
#include "platform/interaction.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

TPasswordDlg1::TPasswordDlg1(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("TPasswordDlg1"), QStringLiteral("Окно пароля"))
{
    BitBtn3 = aos::controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("ВВЕСТИ"), {}, u"ok");
    BitBtn3->setDefault(true);
    BitBtn4 = aos::controlparts::button(this, QLatin1StringView("BitBtn4"), QStringLiteral("ОЧИСТИТЬ"), {}, u"drop");
    addButton(BitBtn3);
    addButton(BitBtn4);
    connect(BitBtn3, &QPushButton::clicked, this, &TPasswordDlg1::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TPasswordDlg1::BitBtn4Click);
    // Unlike TPasswordDlg, this only sets a starting size, at least 330 pixels wide, and the
    // window stays resizable.
    resize(sizeHint().expandedTo(QSize(330, 0)));
}

QString TPasswordDlg1::wrongCodeText()
{
    return QStringLiteral("Неверно! Пробуйте еще!!!");
}

void TPasswordDlg1::BitBtn3Click()
{
    if (!aos::accesscode::accepts(Password->text())) {
        aos::interaction().showMessage(wrongCodeText());
    } else {
        // A log that cannot be read is reported and leaves this window open.
        const aos::resultlog::Report report = aos::resultlog::readReport(QStringLiteral("result.txt"));
        const std::unique_ptr<TForm6> results(new TForm6(this));
        results->showReport(report);
        aos::showModal(results.get());
    }
    // Reached after the message, or after the results window has been closed and destroyed.
    close();
}

void TPasswordDlg1::BitBtn4Click()
{
    // Only empties the field; the window stays open for another try.
    Password->clear();
}
