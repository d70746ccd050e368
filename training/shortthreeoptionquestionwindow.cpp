/*
 * Sets up the text-option window for three short, centred options in boxes "Memo2", "Memo3" and
 * "Memo5", with option width 235 and question width 289.
 */
#include "training/shortthreeoptionquestionwindow.h"

namespace aos {

using namespace Qt::StringLiterals;

ShortThreeOptionQuestionWindow::ShortThreeOptionQuestionWindow(QWidget *parent)
    : TextQuestionWindow({.designedName = "TBasic_Dialog3_short"_L1,
                          .caption = QStringLiteral("ОБУЧЕНИЕ"),
                          .memoNames = {"Memo2"_L1, "Memo3"_L1, "Memo5"_L1},
                          .optionWidth = 235,
                          .centredOptions = true,
                          .questionWidth = 289},
                         parent)
{
    // An outer size of 449×359, which the user may change.
    setSizeableOuterSize(449, 359);
}

} // namespace aos
