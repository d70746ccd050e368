#pragma once

#include "bank/dialogtype.h"

#include <QString>

namespace aos::editor {

// What a dialog type asks, in the instructor's words ("четыре варианта, один верный"), to
// stand beside its name, which the file must hold exactly.
QString dialogTypeDescription(const DialogType &type);

// The name and its description, as the type list shows them.
QString dialogTypeCaption(const DialogType &type);

} // namespace aos::editor
