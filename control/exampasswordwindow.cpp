#include "control/exampasswordwindow.h"

#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "exam/accesscode.h"
#include "exam/examlock.h"
#include "exam/interruptedexam.h"
#include "exam/session.h"
#include "platform/interaction.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/windowparts.h"
#include "widgets/windowregistry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace aos {

using aos::form::named;

ExamPasswordWindow::ExamPasswordWindow(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("TPasswordDlg"), QStringLiteral("Окно ввода пароля..."))
{
    setSizeGripEnabled(false);
    // The code itself is never shown beside the field.
    passwordCaptionLabel = named(new QLabel(QStringLiteral("Пароль"), this), QLatin1StringView("Label2"));
    passwordCaptionLabel->setFont(aos::form::font(QStringLiteral("Arial"), 8));
    passwordCaptionLabel->setAlignment(Qt::AlignRight);
    auto *column = static_cast<QBoxLayout *>(layout());
    column->insertWidget(column->indexOf(passwordEdit) + 1, passwordCaptionLabel);

    enterButton = aos::controlparts::button(this, QLatin1StringView("OKBtn"), QStringLiteral("Ввести"), {}, u"ok");
    enterButton->setDefault(true);
    cancelButton = aos::controlparts::button(this, QLatin1StringView("CancelBtn"), QStringLiteral("Отмена"), {},
                                             u"close");
    addButton(enterButton);
    addButton(cancelButton);
    connect(enterButton, &QPushButton::clicked, this, aos::reporting(this, &ExamPasswordWindow::enterCode));
    // The window is shown non-modally, so its cancel button simply closes it.
    connect(cancelButton, &QPushButton::clicked, this, aos::reporting(this, &QDialog::close));
    sizeToContentsWhenShown(330, Sizing::Fixed);
}

void ExamPasswordWindow::enterCode()
{
    if (!aos::accesscode::accepts(passwordEdit->text()))
        return;
    aos::examlock::ensureNoOtherExam();
    if (offerToContinue()) {
        close();
        return;
    }
    {
        const std::unique_ptr<ExamCategoryWindow> categories(new ExamCategoryWindow(this));
        aos::showModal(categories.get());
    }
    close();
}

bool ExamPasswordWindow::offerToContinue()
{
    const std::optional<aos::examfiles::InterruptedExam> exam = aos::examfiles::findInterruptedExam();
    if (!exam || !aos::interaction().askYesNo(aos::examfiles::continueQuestion(*exam)))
        return false;
    if (aos::exam::Session *session = aos::exam::Session::current())
        session->continueInterrupted(*exam);
    if (auto *continueWindow = aos::windows::instance<ContinueWindow>())
        continueWindow->startExam();
    return true;
}

} // namespace aos
