/*
 * Builds the instructor-facing Russian phrase for a dialog type. It names the option count and
 * what the options hold, then how many are chosen, then a training-only note. The caption puts the
 * type's name in front of it with a dash.
 */
#include "editor/dialogtypedescription.h"

#include <iterator>

namespace aos::editor {

QString dialogTypeDescription(const DialogType &type)
{
    // Indexed by option count. Counts of 9 or more fall beyond the table and are written as
    // digits: 4 gives "четыре", 12 gives "12".
    static const QString kCounts[] = {{},
                                      {},
                                      {},
                                      QStringLiteral("три"),
                                      QStringLiteral("четыре"),
                                      {},
                                      QStringLiteral("шесть"),
                                      {},
                                      QStringLiteral("восемь")};
    const QString count = type.optionCount < int(std::size(kCounts)) ? kCounts[type.optionCount]
                                                                     : QString::number(type.optionCount);
    QString what;
    switch (type.slots) {
    case SlotContent::PictureFile:
        what = QStringLiteral("%1 рисунка").arg(count);
        break;
    case SlotContent::RichTextFile:
        what = QStringLiteral("%1 формул").arg(count);
        break;
    case SlotContent::OptionText:
        // A name ending in "_short" takes precedence over the count. Otherwise Russian agreement
        // picks the form: 4 gives "четыре варианта", 6 gives "шесть вариантов".
        what = type.name.endsWith(QLatin1StringView("_short")) ? QStringLiteral("%1 коротких варианта").arg(count)
               : type.optionCount < 5                          ? QStringLiteral("%1 варианта").arg(count)
                                                               : QStringLiteral("%1 вариантов").arg(count);
        break;
    }
    // The formula slot gets the feminine "одну" to agree with "формула". Pictures and options take
    // the masculine "один".
    what += type.severalRight                         ? QStringLiteral(", выбирают все верные")
            : type.slots == SlotContent::RichTextFile ? QStringLiteral(", выбирают одну")
                                                      : QStringLiteral(", выбирают один");
    // Types for which examinable() is false are marked as usable in training only.
    if (!type.examinable())
        what += QStringLiteral(" (только обучение)");
    return what;
}

QString dialogTypeCaption(const DialogType &type)
{
    return QStringLiteral("%1 — %2").arg(type.name, dialogTypeDescription(type));
}

} // namespace aos::editor
