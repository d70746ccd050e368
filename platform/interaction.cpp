#include "platform/interaction.h"

#include "platform/apperror.h"

#include <QCoreApplication>

#include <cstdio>

namespace aos {
namespace {

// Until a windowed application puts its message boxes in (see setDefaultInteraction()),
// messages go to the standard error stream and questions are answered "Нет" (or withdrawn
// from, where they may be: nobody is there to answer).
class ConsoleInteraction final : public Interaction
{
public:
    void showMessage(const QString &text) override { std::fprintf(stderr, "%s\n", qUtf8Printable(text)); }
    void showError(const QString &text) override { showMessage(text); }
    bool askYesNo(const QString &, DefaultAnswer) override { return false; }
    Choice askYesNoCancel(const QString &) override { return Choice::Cancel; }
    void endApplication() override { QCoreApplication::exit(0); }
};

Interaction *s_replacement = nullptr;
Interaction *s_default = nullptr;

} // namespace

Interaction &interaction()
{
    static ConsoleInteraction console;
    if (s_replacement)
        return *s_replacement;
    return s_default ? *s_default : console;
}

void setDefaultInteraction(Interaction *standard)
{
    s_default = standard;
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
