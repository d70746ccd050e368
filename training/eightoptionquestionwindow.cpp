/*
 * Sets up the eight-option text question window. It passes the text question base its class name,
 * its dialog type and eight option memo names, then makes the first box tristate and fixes the
 * client size.
 */
#include "training/eightoptionquestionwindow.h"

#include <QCheckBox>

namespace aos {

using namespace Qt::StringLiterals;

EightOptionQuestionWindow::EightOptionQuestionWindow(QWidget *parent)
    : TextQuestionWindow(
        {"TBasic_Dialog8"_L1,
         QStringLiteral("Basic_Dialog8"),
         {"Memo2"_L1, "Memo3"_L1, "Memo4"_L1, "Memo5"_L1, "Memo6"_L1, "Memo7"_L1, "Memo8"_L1, "Memo9"_L1}},
        parent)
{
    // Clicks cycle unticked, greyed, ticked, unticked.
    optionBoxes().first()->setTristate(true);
    setFixedClientSize(584, 513);
}

} // namespace aos
