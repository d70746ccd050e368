/*
 * Defines the six exam question windows, each only a constructor that hands ExamWindow a Design.
 * The Design gives the window's name, caption, outer size and the object names of its option
 * views, one per option. Fields left out keep Design's defaults: sizeable, 459-wide options with
 * no indent, text views, a help message, no emptying at creation and "Label6" as the first mark.
 */
#include "control/examwindows.h"

namespace aos {

namespace {

using namespace Qt::StringLiterals;
using Design = ExamWindow::Design;

const QString kCaption = QStringLiteral("КОНТРОЛЬ");

} // namespace

// The only window of fixed size and the only one without a help message. Its options are 481 wide,
// and its first mark is empty rather than "Label6".
SixOptionExamWindow::SixOptionExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TControl_Dialog"_L1,
                        .caption = kCaption,
                        .size = QSize(586 + 8, 517 + 27),
                        .sizeable = false,
                        .optionViews = {"Memo2"_L1, "Memo8"_L1, "Memo4"_L1, "Memo5"_L1, "Memo9"_L1, "Memo7"_L1},
                        .optionWidth = 481,
                        .helpShowsMessage = false,
                        .markCaption = {}},
                 parent)
{
}

// Four text options at the default width; emptied and unticked when made.
FourOptionExamWindow::FourOptionExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TControl_Dialog4"_L1,
                        .caption = kCaption,
                        .size = QSize(595, 437),
                        .optionViews = {"Memo13"_L1, "Memo8"_L1, "Memo4"_L1, "Memo5"_L1},
                        .emptiesOnCreation = true},
                 parent)
{
}

// Three text options with all other defaults, so unlike the four-option window, it is not emptied
// when made.
ThreeOptionExamWindow::ThreeOptionExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TControl_Dialog3"_L1,
                        .caption = kCaption,
                        .size = QSize(603, 411),
                        .optionViews = {"Memo13"_L1, "Memo8"_L1, "Memo4"_L1}},
                 parent)
{
}

// The same three views as the window above, but only 209 wide and indented 172 to the right; its
// caption is the only one here that is not kControl.
ShortThreeOptionExamWindow::ShortThreeOptionExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TControl_Dialog3_short"_L1,
                        .caption = QStringLiteral("Control_Dialog3_short"),
                        .size = QSize(601, 415),
                        .optionViews = {"Memo13"_L1, "Memo8"_L1, "Memo4"_L1},
                        .optionWidth = 209,
                        .optionIndent = 172},
                 parent)
{
}

// Eight text options, which use all eight hidden option label names in ExamWindow.
EightOptionExamWindow::EightOptionExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TControl_dialog8"_L1,
                        .caption = kCaption,
                        .size = QSize(602, 578),
                        .optionViews = {"Memo13"_L1, "Memo8"_L1, "Memo4"_L1, "Memo5"_L1, "Memo9"_L1, "Memo7"_L1,
                                        "Memo10"_L1, "Memo11"_L1},
                        .emptiesOnCreation = true},
                 parent)
{
}

// The only picture window: three picture labels, a first box that can turn grey, no letter strip,
// and the blank picture loaded when it is made.
PictureExamWindow::PictureExamWindow(QWidget *parent)
    : ExamWindow(Design{.designedName = "TPicture_Dialog3_control"_L1,
                        .caption = kCaption,
                        .size = QSize(468, 469),
                        .optionViews = {"Image1"_L1, "Image2"_L1, "Image3"_L1},
                        .pictures = true,
                        .emptiesOnCreation = true},
                 parent)
{
}

} // namespace aos
