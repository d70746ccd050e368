/*
 * Sets up a TextQuestionWindow named "TBasic_Dialog3" with the caption "ОБУЧЕНИЕ" and three option
 * memos, then sets its outer size.
 */
#include "training/threeoptionquestionwindow.h"

namespace aos {

using namespace Qt::StringLiterals;

ThreeOptionQuestionWindow::ThreeOptionQuestionWindow(QWidget *parent)
    : TextQuestionWindow({"TBasic_Dialog3"_L1, QStringLiteral("ОБУЧЕНИЕ"), {"Memo2"_L1, "Memo3"_L1, "Memo5"_L1}},
                         parent)
{
    setSizeableOuterSize(588, 377);
}

} // namespace aos
