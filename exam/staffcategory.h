#pragma once

#include <QLatin1StringView>
#include <QString>

#include <span>

namespace aos {

// The staff categories examined, each named by its key, which also names its operating-rules
// bank (key + ".txt") and its staff list (key + "_surname.txt").
struct StaffCategory
{
    QLatin1StringView key;
    QLatin1StringView button; // the category window's button
    const char16_t *caption;
    bool engineering; // under " И  Т  Р" rather than the operators
};

std::span<const StaffCategory> staffCategories();

// The caption of the category of `key`, as lists and protocols show it; the key itself for
// a key the system does not know (an archive written by another version), empty for none.
QString staffCategoryCaption(QStringView key);

// The rule sets an exam is drawn from.
struct RuleSet
{
    QString name; // handed on to the exam windows as their title
    QString bankFile;
};

RuleSet safetyRules();
RuleSet operatingRules(QLatin1StringView categoryKey);

} // namespace aos
