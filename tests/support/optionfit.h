#pragma once

#include <QString>

class QLabel;

namespace aos::test {

// The longest option text the sample banks in data/ give a record of dialog type `type`.
QString longestSampleOption(const QString &type);

// An option of four full lines in the widest option box of any question window.
QString fourLineOption();

// What keeps `option` from showing its whole text where it stands in its window: its text
// laid out at its width needs more lines than its box has, or the box reaches past the right
// edge of the area it is shown in. Empty when the whole text is shown.
QString wholeTextShortfall(const QLabel *option);

} // namespace aos::test
