/*
 * Asks the application's questions and gives its notices through the toolkit's message boxes, each
 * titled kTitle and owned by whatever window is active at the call, with the standard buttons
 * relabelled in Russian.
 */
#include "widgets/messageboxinteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace aos {
namespace {

const QString kTitle = QStringLiteral("АОС ХЦ");

} // namespace

void MessageBoxInteraction::showMessage(const QString &text)
{
    QMessageBox::information(QApplication::activeWindow(), kTitle, text);
}

void MessageBoxInteraction::showError(const QString &text)
{
    QMessageBox::critical(QApplication::activeWindow(), kTitle, text);
}

bool MessageBoxInteraction::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Esc, or closing the box, counts as the No answer here, whatever the default is.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Interaction::Choice MessageBoxInteraction::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the title bar's close withdraw the question; they never count as "Нет", which
    // may throw work away.
    box.setEscapeButton(QMessageBox::Cancel);
    // exec returns the standard button chosen; Cancel, and anything else, such as an escape, falls
    // to Choice::Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

void MessageBoxInteraction::endApplication()
{
    // Exit code 0; the call itself returns to its caller, and the running event loops end as
    // control goes back to them.
    QCoreApplication::exit(0);
}

} // namespace aos
