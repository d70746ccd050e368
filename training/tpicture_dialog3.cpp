/*
 * Sets up a question window whose three options are pictures. The constructor puts one check box
 * from createOptionBox and one 329 by 75 image label in each row of optionArea(), names them
 * Image1 to Image3 from the row, and starts each with an empty picture. fillOption loads the
 * picture named by a record line into its option's label.
 */
#include "training/tpicture_dialog3.h"

#include "app/formkit.h"
#include "platform/picture.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TPicture_Dialog3::TPicture_Dialog3(QWidget *parent)
    : QuestionWindow("TPicture_Dialog3"_L1, QStringLiteral("Picture_Dialog3"), parent)
{
    Memo1->setMaximumWidth(279);
    Memo1->setFont(aos::form::font(QStringLiteral("MS Sans Serif"), 13, aos::form::Bold));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, QColor(128, 255, 255));
    Memo1->setPalette(palette);

    QLabel **images[] = {&Image1, &Image2, &Image3};
    int row = 0;
    for (QLabel **image : images) {
        QCheckBox *box = createOptionBox();
        *image = new QLabel(Panel1);
        (*image)->setObjectName(QStringLiteral("Image%1").arg(row + 1));
        (*image)->setFixedSize(329, 75);
        aos::showPicture(*image, QImage());
        optionArea()->addWidget(box, row, 0);
        optionArea()->addWidget(*image, row, 1, Qt::AlignLeft);
        ++row;
    }
    setSizeableOuterSize(448, 464);
}

void TPicture_Dialog3::fillOption(int option, const QString &slotLine)
{
    // Options 1 and 2 pick their own label; any other number falls to Image3.
    QLabel *image = option == 1 ? Image1 : option == 2 ? Image2 : Image3;
    aos::showPicture(image, aos::loadPicture(slotLine));
}
