/*
 * Builds the three-picture question window: a bold question text on a cyan background above three
 * grid rows. Each row holds an option box and a fixed 329×75 picture label. fillOption loads a
 * picture file into the label of option 1, 2 or 3.
 */
#include "training/picturequestionwindow.h"

#include "platform/picture.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"
#include "widgets/wholelinestextview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace aos {

using namespace Qt::StringLiterals;

PictureQuestionWindow::PictureQuestionWindow(QWidget *parent)
    : QuestionWindow("TPicture_Dialog3"_L1, QStringLiteral("Picture_Dialog3"), parent)
{
    questionText->setMaximumWidth(279);
    questionText->setFont(form::font(QStringLiteral("MS Sans Serif"), 13, form::Bold));
    QPalette palette = questionText->palette();
    palette.setColor(QPalette::Base, QColor(128, 255, 255));
    questionText->setPalette(palette);

    // Pointers to the three member fields, so the loop can set each one in turn. Rows 0 to 2 get
    // the names Image1 to Image3.
    QLabel **images[] = {&firstOptionPicture, &secondOptionPicture, &thirdOptionPicture};
    int row = 0;
    for (QLabel **image : images) {
        QCheckBox *box = createOptionBox();
        *image = new QLabel(contentPanel);
        (*image)->setObjectName(QStringLiteral("Image%1").arg(row + 1));
        (*image)->setFixedSize(329, 75);
        // Each label starts out showing an empty image until a question fills it.
        showPicture(*image, QImage());
        optionArea()->addWidget(box, row, 0);
        optionArea()->addWidget(*image, row, 1, Qt::AlignLeft);
        ++row;
    }
    setSizeableOuterSize(448, 464);
}

void PictureQuestionWindow::fillOption(int option, const QString &slotLine)
{
    // Any option other than 1 or 2 falls to the third picture.
    QLabel *image = option == 1 ? firstOptionPicture : option == 2 ? secondOptionPicture : thirdOptionPicture;
    showPicture(image, loadPicture(slotLine));
}

} // namespace aos
