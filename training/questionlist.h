#pragma once

#include <QString>

class QWidget;

namespace aos::training {

// The rule-set titles the lists show after "Вопросы" (genitive case).
inline QString safetyRulesTitle()
{
    return QStringLiteral("Правил техники безопасности");
}
inline QString operatingRulesTitle()
{
    return QStringLiteral("Правил технической эксплуатации");
}

// Builds a fresh training question list of a bank, owned by `owner`, shows it modally and
// destroys it when it closes. The start-up list window is left to knowledge control.
// Throws AppError "File not found" when the bank cannot be opened; nothing is shown then.
void showQuestionList(QWidget *owner, const QString &bankFile, const QString &ruleSetTitle);

} // namespace aos::training
