/*
 * Six text options, "Memo2" to "Memo7". The unset Design fields keep their defaults: 517 wide,
 * left aligned, question 425.
 */
#include "training/sixoptionquestionwindow.h"

namespace aos {

using namespace Qt::StringLiterals;

SixOptionQuestionWindow::SixOptionQuestionWindow(QWidget *parent)
    : TextQuestionWindow({"TBasic_Dialog6"_L1,
                          QStringLiteral("ОБУЧЕНИЕ"),
                          {"Memo2"_L1, "Memo3"_L1, "Memo4"_L1, "Memo5"_L1, "Memo6"_L1, "Memo7"_L1}},
                         parent)
{
    // The window size is fixed at 587×507; the user cannot resize it.
    setFixedClientSize(587, 507);
}

} // namespace aos
