#include "platform/interaction.h"

#include "platform/apperror.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace aos {
namespace {

class MessageBoxInteraction final : public Interaction
{
public:
    void showMessage(const QString &text) override
    {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }

    void showError(const QString &text) override
    {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }

    bool askYesNo(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void endApplication() override
    {
        // Leaves every running event loop, modal ones included.
        QCoreApplication::exit(0);
    }
};

Interaction *s_replacement = nullptr;

} // namespace

Interaction &interaction()
{
    static MessageBoxInteraction messageBoxes;
    return s_replacement ? *s_replacement : messageBoxes;
}

void setInteraction(Interaction *replacement)
{
    s_replacement = replacement;
}

void reportError(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        interaction().showError(appError->text());
    else
        interaction().showError(QString::fromLocal8Bit(error.what()));
}

} // namespace aos
