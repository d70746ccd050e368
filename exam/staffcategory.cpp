/*
 * Holds the fixed table of staff categories and builds the two kinds of rule set an exam is drawn
 * from. The category list and the caption lookup both read that one table, and an operating-rules
 * bank file is named by the category key with ".txt" appended.
 */
#include "exam/staffcategory.h"

#include <array>

namespace aos {
namespace {

using namespace Qt::StringLiterals;

constexpr std::array kCategories{
    StaffCategory{"bou"_L1, "BitBtn1"_L1, u"БОУ", false},
    StaffCategory{"xvo2"_L1, "BitBtn2"_L1, u"ХВО II гр.", false},
    StaffCategory{"xvo3"_L1, "BitBtn3"_L1, u"ХВО III гр.", false},
    StaffCategory{"pred"_L1, "BitBtn4"_L1, u"Предочистки", false},
    StaffCategory{"head"_L1, "BitBtn5"_L1, u"Начальник смены ХЦ", true},
    StaffCategory{"engineer"_L1, "BitBtn6"_L1, u"Инженер ХЦ", true},
};

} // namespace

std::span<const StaffCategory> staffCategories()
{
    return kCategories;
}

QString staffCategoryCaption(QStringView key)
{
    for (const StaffCategory &category : kCategories) {
        // An unknown key falls through and comes back as it stands; no entry has an empty key, so
        // an empty key comes back empty.
        if (category.key == key)
            return QString::fromUtf16(category.caption);
    }
    return key.toString();
}

RuleSet safetyRules()
{
    return {QStringLiteral("Правил техники безопасности"), QStringLiteral("ptb.txt")};
}

RuleSet operatingRules(QLatin1StringView categoryKey)
{
    return {QStringLiteral("Правил технической эксплуатации"), categoryKey + QStringLiteral(".txt")};
}

} // namespace aos
