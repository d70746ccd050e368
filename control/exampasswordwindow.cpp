/*
 * Checks the access code before knowledge control and decides where it leads: a refusal while an
 * exam runs, a question about another computer's lock, an offer to continue a broken-off exam, or
 * the staff category window. enterCode runs these checks in that order, and each one that ends the
 * attempt returns before the later ones.
 */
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

using form::named;

namespace {

// Names the host holding the lock and since when it has held it, and asks whether to take it over.
QString takeOverQuestion(const examlock::Holder &holder)
{
    return QStringLiteral("Папка занята экзаменом компьютера %1 (с %2). Если экзамен там ещё идёт, он будет "
                          "нарушен: оба компьютера станут записывать одни и те же файлы экзамена.\n\n"
                          "Снять блокировку и работать на этом компьютере?")
        .arg(holder.host, holder.sinceText());
}

} // namespace

ExamPasswordWindow::ExamPasswordWindow(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("TPasswordDlg"), QStringLiteral("Окно ввода пароля..."))
{
    setSizeGripEnabled(false);
    // The code itself is never shown beside the field.
    passwordCaptionLabel = named(new QLabel(QStringLiteral("Пароль"), this), QLatin1StringView("Label2"));
    passwordCaptionLabel->setFont(form::font(QStringLiteral("Arial"), 8));
    passwordCaptionLabel->setAlignment(Qt::AlignRight);
    // Relies on the base window's layout being a box layout; the caption goes right after the
    // password field.
    auto *column = static_cast<QBoxLayout *>(layout());
    column->insertWidget(column->indexOf(passwordEdit) + 1, passwordCaptionLabel);

    enterButton = controlparts::button(this, QLatin1StringView("OKBtn"), QStringLiteral("Ввести"), {}, u"ok");
    enterButton->setDefault(true);
    cancelButton = controlparts::button(this, QLatin1StringView("CancelBtn"), QStringLiteral("Отмена"), {}, u"close");
    addButton(enterButton);
    addButton(cancelButton);
    connect(enterButton, &QPushButton::clicked, this, reporting(this, &ExamPasswordWindow::enterCode));
    // The window is shown non-modally, so its cancel button simply closes it.
    connect(cancelButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));
    sizeToContentsWhenShown(330, Sizing::Fixed);
}

void ExamPasswordWindow::enterCode()
{
    // A wrong code is ignored silently and the window stays open for another try.
    if (!accesscode::accepts(passwordEdit->text()))
        return;
    if (const exam::Session *session = exam::Session::current(); session && session->inProgress()) {
        interaction().showMessage(session->registrationClosedText());
        close();
        return;
    }
    // Declining the takeover keeps this window open.
    if (!settleOtherComputersLock())
        return;
    examlock::ensureNoOtherExam();
    if (offerToContinue())
        return;
    {
        // Scoped so the category window is deleted before this window closes.
        const std::unique_ptr<ExamCategoryWindow> categories(new ExamCategoryWindow(this));
        showModal(categories.get());
    }
    close();
}

bool ExamPasswordWindow::settleOtherComputersLock()
{
    const std::optional<examlock::Holder> holder = examlock::otherHolder();
    // A run seen alive is refused by ensureNoOtherExam(); nothing is offered for it.
    if (!holder || holder->onThisHost || holder->running)
        return true;
    if (!interaction().askYesNo(takeOverQuestion(*holder)))
        return false;
    examlock::takeOver();
    return true;
}

bool ExamPasswordWindow::offerToContinue()
{
    const std::optional<examfiles::InterruptedExam> exam = examfiles::findInterruptedExam();
    // Going on is what a broken-off exam is there for: a new one would start its log afresh.
    if (!exam || !interaction().askYesNo(examfiles::continueQuestion(*exam), Interaction::DefaultAnswer::Yes))
        return false;
    // Without a current session nothing is continued, yet this window still closes and the
    // continue window is started.
    if (exam::Session *session = exam::Session::current())
        session->continueInterrupted(*exam);
    close();
    if (auto *continueWindow = windows::instance<ContinueWindow>())
        continueWindow->startExam();
    return true;
}

} // namespace aos
