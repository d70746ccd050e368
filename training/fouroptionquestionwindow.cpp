/*
 * Sets up the four-option text question window. It hands the text question base its class name,
 * the caption "ОБУЧЕНИЕ" and four memo names, then sets the outer frame to 599×463.
 */
#include "training/fouroptionquestionwindow.h"

namespace aos {

using namespace Qt::StringLiterals;

FourOptionQuestionWindow::FourOptionQuestionWindow(QWidget *parent)
    : TextQuestionWindow(
        {"TBasic_Dialog4"_L1, QStringLiteral("ОБУЧЕНИЕ"), {"Memo2"_L1, "Memo3"_L1, "Memo4"_L1, "Memo5"_L1}}, parent)
{
    setSizeableOuterSize(599, 463);
}

} // namespace aos
