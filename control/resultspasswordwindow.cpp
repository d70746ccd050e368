/*
 * Handles the access code asked before the results. enterCode() checks the typed code: a rejected
 * one shows a message and leaves the window open with an empty field. An accepted one checks that
 * no other exam is running, reads result.txt into a report, shows it in a modal ResultsWindow and
 * then closes this window. clearCode() only empties the field.
 */
#include "control/resultspasswordwindow.h"

#include "control/resultswindow.h"
#include "exam/accesscode.h"
#include "exam/examlock.h"
#include "exam/resultlog.h"
#include "platform/interaction.h"
#include "widgets/modal.h"
#include "widgets/windowparts.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace aos {

ResultsPasswordWindow::ResultsPasswordWindow(QWidget *owner)
    : PasswordWindow(owner, QLatin1StringView("TPasswordDlg1"), QStringLiteral("Окно пароля"))
{
    enterButton = controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("ВВЕСТИ"), {}, u"ok");
    enterButton->setDefault(true);
    clearButton = controlparts::button(this, QLatin1StringView("BitBtn4"), QStringLiteral("ОЧИСТИТЬ"), {}, u"drop");
    addButton(enterButton);
    addButton(clearButton);
    connect(enterButton, &QPushButton::clicked, this, reporting(this, &ResultsPasswordWindow::enterCode));
    connect(clearButton, &QPushButton::clicked, this, reporting(this, &ResultsPasswordWindow::clearCode));
    sizeToContentsWhenShown(330, Sizing::Resizable);
}

QString ResultsPasswordWindow::wrongCodeText()
{
    return QStringLiteral("Неверно! Пробуйте еще!!!");
}

void ResultsPasswordWindow::enterCode()
{
    if (!accesscode::accepts(passwordEdit->text())) {
        // The window stays, empty, for the next try.
        interaction().showMessage(wrongCodeText());
        passwordEdit->clear();
        passwordEdit->setFocus();
        return;
    }
    {
        // A log that cannot be read, or one being written by another run, is reported and
        // leaves this window open.
        examlock::ensureNoOtherExam();
        const resultlog::Report report = resultlog::readReport(QStringLiteral("result.txt"));
        // The results window is owned here and deleted as soon as its modal run ends. An exception
        // from the lock check or the read leaves enterCode() before close(), so this window stays
        // open.
        const std::unique_ptr<ResultsWindow> results(new ResultsWindow(this));
        results->showReport(report);
        showModal(results.get());
    }
    close();
}

void ResultsPasswordWindow::clearCode()
{
    passwordEdit->clear();
}

} // namespace aos
