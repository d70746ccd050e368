/*
 * Holds the fixed table of dialog type names, with their windows, option counts and slot contents,
 * and looks a name up in it by exact comparison.
 */
#include "bank/dialogtype.h"

#include <array>

namespace aos {
namespace {

using namespace Qt::StringLiterals;

// Several names share the same windows; for example, "Basic_Dialog" and "Basic_Dialog6" both
// select TBasic_Dialog6. The two multy spellings differ only in case, and each needs its own entry
// because lookup is case-sensitive. The last three entries have no exam window, so they are not
// examinable.
constexpr std::array kDialogTypes{
    DialogType{"Basic_Dialog6"_L1, "TBasic_Dialog6"_L1, "TControl_Dialog"_L1, 6, SlotContent::OptionText, false},
    DialogType{"Basic_Dialog"_L1, "TBasic_Dialog6"_L1, "TControl_Dialog"_L1, 6, SlotContent::OptionText, false},
    DialogType{"Basic_Dialog8"_L1, "TBasic_Dialog8"_L1, "TControl_dialog8"_L1, 8, SlotContent::OptionText, false},
    DialogType{"Basic_Dialog4"_L1, "TBasic_Dialog4"_L1, "TControl_Dialog4"_L1, 4, SlotContent::OptionText, false},
    DialogType{"Basic_Dialog3"_L1, "TBasic_Dialog3"_L1, "TControl_Dialog3"_L1, 3, SlotContent::OptionText, false},
    DialogType{"Basic_Dialog3_short"_L1, "TBasic_Dialog3_short"_L1, "TControl_Dialog3_short"_L1, 3,
               SlotContent::OptionText, false},
    DialogType{"Picture_Dialog3"_L1, "TPicture_Dialog3"_L1, "TPicture_Dialog3_control"_L1, 3, SlotContent::PictureFile,
               false},
    DialogType{"Basic_Dialog6_multy"_L1, "TBasic_Dialog6_multy"_L1, {}, 6, SlotContent::OptionText, true},
    DialogType{"Basic_Dialog6_Multy"_L1, "TBasic_Dialog6_multy"_L1, {}, 6, SlotContent::OptionText, true},
    DialogType{"Formula_Dialog6"_L1, "TBasic_Dialog6_equation"_L1, {}, 6, SlotContent::RichTextFile, false},
};

} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const DialogType> dialogTypes()
{
    return kDialogTypes;
}

const DialogType *findDialogType(QStringView name)
{
    // A linear scan that returns the first match. Every name in the table differs in at least its
    // case, so the order of the entries does not change the result.
    for (const DialogType &type : kDialogTypes) {
        if (name == type.name)
            return &type;
    }
    return nullptr;
}

} // namespace aos
