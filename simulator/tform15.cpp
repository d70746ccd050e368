/*
 * Builds the alert window: a centred, word-wrapped message label that takes the spare height, over
 * a close button.
 */
#include "simulator/tform15.h"

#include "app/artwork.h"
#include "app/formkit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using aos::form::named;
using namespace Qt::Literals::StringLiterals;

// The Qt::Dialog flag makes this a window of its own even when it has a parent.
TForm15::TForm15(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"TForm15"_s);
    setWindowTitle(u"Form15"_s);
    aos::form::setDesignedSize(this, 420, 150);

    Label1 = named(new QLabel(this), "Label1"_L1);
    Label1->setFont(aos::form::font(u"Arial"_s, 17, aos::form::Bold));
    aos::form::setTextColour(Label1, QColor(128, 0, 0));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    BitBtn1 = named(new QPushButton(aos::artwork::glyph(u"close"), u"Закрыть"_s, this), "BitBtn1"_L1);
    // As the default button, it lets Enter close the alert.
    BitBtn1->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignCenter);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm15::BitBtn1Click);
}

void TForm15::BitBtn1Click()
{
    close();
}
