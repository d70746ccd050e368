#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <span>

namespace aos {

// What the content slots R4 to R11 of a question record hold.
enum class SlotContent {
    OptionText,
    PictureFile,  // a bmp, ico, wmf or emf file name, relative to the working directory
    RichTextFile, // an RTF file name, relative to the working directory
};

// One dialog type name of the question bank format and the windows it selects.
struct DialogType
{
    QLatin1StringView name;           // exactly as it stands on line R2
    QLatin1StringView trainingWindow; // class name of the training question window
    QLatin1StringView examWindow;     // class name of the exam window; empty: never examined
    int optionCount;                  // options, taken from slots 1..optionCount
    SlotContent slots;
    bool severalRight; // all keys must be ticked, not one of them

    bool examinable() const { return !examWindow.isEmpty(); }
};

// Every dialog type name the system knows, in one table.
std::span<const DialogType> dialogTypes();

// The type of a dialog type name; the comparison is exact and case-sensitive.
// nullptr for a name that opens no window.
const DialogType *findDialogType(QStringView name);

} // namespace aos
