/*
 * Three short, centred text options in "Memo2", "Memo3" and "Memo5", 235 pixels wide under a
 * 289-pixel question, in a resizable 449×359 outer size.
 */
#include "training/tbasic_dialog3_short.h"

using namespace Qt::StringLiterals;

TBasic_Dialog3_short::TBasic_Dialog3_short(QWidget *parent)
    : TextQuestionWindow({.className = "TBasic_Dialog3_short"_L1,
                          .caption = QStringLiteral("ОБУЧЕНИЕ"),
                          .memoNames = {"Memo2"_L1, "Memo3"_L1, "Memo5"_L1},
                          .optionWidth = 235,
                          .centredOptions = true,
                          .questionWidth = 289},
                         parent)
{
    setSizeableOuterSize(449, 359);
}
