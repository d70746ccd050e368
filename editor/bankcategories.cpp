/*
 * Returns the eight bank categories as caption and file name pairs in a fixed order. The list is
 * built anew on each call, so a caller may change its copy.
 */
#include "editor/bankcategories.h"

namespace aos::editor {

QList<BankCategory> bankCategories()
{
    return {
        {QStringLiteral("Правила техники безопасности"), QStringLiteral("ptb.txt")},
        {QStringLiteral("ПТЭ БОУ"), QStringLiteral("bou.txt")},
        {QStringLiteral("ПТЭ АОУ"), QStringLiteral("aoy.txt")},
        {QStringLiteral("ХВО II группы"), QStringLiteral("xvo2.txt")},
        {QStringLiteral("ХВО III группы"), QStringLiteral("xvo3.txt")},
        {QStringLiteral("Предочистка"), QStringLiteral("pred.txt")},
        {QStringLiteral("Начальник смены ХЦ"), QStringLiteral("head.txt")},
        {QStringLiteral("Инженер ХЦ"), QStringLiteral("engineer.txt")},
    };
}

} // namespace aos::editor
