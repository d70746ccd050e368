/*
 * Builds the staff category dialog from fixed geometry: a framed title, an operator box and an
 * engineer box of buttons, an exit button with two more frame lines, a help button and a status
 * bar. Each bank button opens the question list of its own bank file under the operating-rules
 * title. BitBtn1 instead shows the window registered as "TForm24" non-modally, BitBtn8 opens
 * THelp2 and BitBtn7 closes the dialog. The three create helpers assign the member pointers that
 * the constructor connects at its end, so they must run before those connects.
 */
#include "training/tform12.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/modal.h"
#include "app/shape.h"
#include "app/statuspanels.h"
#include "app/windowset.h"
#include "help/thelp2.h"
#include "mimic/line_d.h"
#include "mimic/line_u.h"
#include "training/questionlist.h"

#include <QLabel>
#include <QPushButton>

using aos::form::named;

namespace {

const QColor navy(0, 0, 128);
const QColor yellow(255, 255, 0);

// Shared by line_U and line_D: any Line type with setColor and setGeometry works, and every frame
// line gets the same yellow.
template<typename Line>
Line *frameLine(QWidget *parent, QLatin1StringView name, const QRect &geometry)
{
    auto *line = named(new Line(parent), name);
    line->setColor(yellow);
    line->setGeometry(geometry);
    return line;
}

// Centred bold title for a box; the operator box passes black and the engineer box passes navy.
QLabel *boxTitle(QWidget *parent, QLatin1StringView name, const QString &text, const QColor &colour,
                 const QRect &geometry)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(aos::form::font(QStringLiteral("MS Sans Serif"), 19, aos::form::Bold));
    aos::form::setTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TForm12::TForm12(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(QStringLiteral("2000"));
    // The status bar below is placed from height() and width(), so it follows whatever size this
    // call leaves.
    aos::form::setDesignedSize(this, 767, 507);
    aos::form::setBackground(this, QColor(0, 64, 0));

    // Each helper assigns its member pointers, and BitBtn1 must exist before its connect at the
    // end of the constructor.
    createFramedTitle();
    createOperatorBox();
    createEngineerBox();

    BitBtn7 = named(new QPushButton(aos::artwork::glyph(u"exit"), QStringLiteral("ВЫХОД"), this),
                    QLatin1StringView("BitBtn7"));
    BitBtn7->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    BitBtn7->setGeometry(300, 392, 160, 44);
    line_U3 = frameLine<line_U>(this, QLatin1StringView("line_U3"), QRect(12, 81, 5, 335));
    line_D3 = frameLine<line_D>(this, QLatin1StringView("line_D3"), QRect(12, 412, 288, 5));

    BitBtn8 = named(new QPushButton(aos::artwork::glyph(u"help"), QStringLiteral("Помощь"), this),
                    QLatin1StringView("BitBtn8"));
    BitBtn8->setFont(aos::form::font(QStringLiteral("Arial"), 14, aos::form::Bold));
    BitBtn8->setGeometry(620, 24, 120, 40);

    StatusBar2 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar2"));
    aos::form::setBackground(StatusBar2, aos::form::dialogColour());
    StatusBar2->addPanel(110, Qt::AlignLeft, QStringLiteral("Лаборатория АСУ ТП"));
    StatusBar2->addPanel(400, Qt::AlignLeft, QStringLiteral("Вы находитесь в окне режима обучения..."));
    // A 20-pixel strip along the bottom edge; if the dialog is 507 high at this point, the strip
    // starts at y 487.
    StatusBar2->setGeometry(0, height() - 20, width(), 20);

    // Runs after every button is created, including those made by the helpers, so none of them is
    // pressed by Enter as a default button; a button added after this loop would keep its default
    // setting.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // Only BitBtn1, BitBtn7 and BitBtn8 get slots here; BitBtn2 to BitBtn6 were already connected
    // inside bankButton.
    connect(BitBtn1, &QPushButton::clicked, this, &TForm12::BitBtn1Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm12::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TForm12::BitBtn8Click);
}

void TForm12::createFramedTitle()
{
    Shape3 = named(new aos::Shape(aos::Shape::Rectangle, QColor(255, 255, 192), this), QLatin1StringView("Shape3"));
    Shape3->setGeometry(20, 22, 560, 52);
    Label4 = named(new QLabel(QStringLiteral("Выберите категорию обучения..."), this), QLatin1StringView("Label4"));
    Label4->setFont(aos::form::font(QStringLiteral("Courier"), 20, aos::form::Bold));
    aos::form::setTextColour(Label4, navy);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setGeometry(Shape3->geometry());
    line_D1 = frameLine<line_D>(this, QLatin1StringView("line_D1"), QRect(12, 12, 577, 5));
    line_D2 = frameLine<line_D>(this, QLatin1StringView("line_D2"), QRect(12, 79, 577, 5));
    line_U1 = frameLine<line_U>(this, QLatin1StringView("line_U1"), QRect(12, 12, 5, 72));
    line_U2 = frameLine<line_U>(this, QLatin1StringView("line_U2"), QRect(584, 12, 5, 72));
}

void TForm12::createOperatorBox()
{
    Shape1 = named(new aos::Shape(aos::Shape::RoundRectangle, QColor(192, 220, 192), this), QLatin1StringView("Shape1"));
    Shape1->setGeometry(30, 100, 440, 270);
    Label2 = boxTitle(this, QLatin1StringView("Label2"), QStringLiteral("А П П А Р А Т Ч И К И"), Qt::black,
                      QRect(40, 110, 420, 30));
    BitBtn1 = named(new QPushButton(QStringLiteral("БОУ"), this), QLatin1StringView("BitBtn1"));
    BitBtn1->setGeometry(45, 160, 193, 55);
    BitBtn2 = bankButton(QLatin1StringView("BitBtn2"), QStringLiteral("ХВО II гр."), QStringLiteral("xvo2.txt"),
                         QRect(262, 160, 193, 55));
    BitBtn3 = bankButton(QLatin1StringView("BitBtn3"), QStringLiteral("ХВО III гр."), QStringLiteral("xvo3.txt"),
                         QRect(45, 280, 193, 55));
    BitBtn4 = bankButton(QLatin1StringView("BitBtn4"), QStringLiteral("Предочистки"), QStringLiteral("pred.txt"),
                         QRect(262, 280, 193, 55));
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        button->setFont(aos::form::font(QStringLiteral("Arial"), 19, aos::form::Bold));
        aos::form::setTextColour(button, navy);
    }
}

void TForm12::createEngineerBox()
{
    Shape2 = named(new aos::Shape(aos::Shape::RoundRectangle, QColor(192, 220, 192), this), QLatin1StringView("Shape2"));
    Shape2->setGeometry(490, 100, 250, 270);
    Label3 = boxTitle(this, QLatin1StringView("Label3"), QStringLiteral(" И  Т  Р"), navy, QRect(500, 110, 230, 30));
    BitBtn5 = bankButton(QLatin1StringView("BitBtn5"), QStringLiteral("Начальник смены ХЦ"), QStringLiteral("head.txt"),
                         QRect(516, 163, 197, 49));
    BitBtn6 = bankButton(QLatin1StringView("BitBtn6"), QStringLiteral("Инженер ХЦ"),
                         QStringLiteral("engineer.txt"), QRect(516, 283, 197, 49));
    for (QPushButton *button : {BitBtn5, BitBtn6}) {
        button->setFont(aos::form::font(QStringLiteral("Arial"), 15, aos::form::Bold));
        aos::form::setTextColour(button, navy);
    }
}

// Creates a captioned button bound to one bank file, so adding a category needs only one more call
// with its file name.
QPushButton *TForm12::bankButton(QLatin1StringView name, const QString &caption, const QString &bankFile,
                                 const QRect &geometry)
{
    auto *button = named(new QPushButton(caption, this), name);
    button->setGeometry(geometry);
    // bankFile is captured by value, so the lambda keeps its own copy after this call returns and
    // each click reopens the same bank.
    connect(button, &QPushButton::clicked, this, [this, bankFile] {
        aos::training::showQuestionList(this, bankFile, aos::training::operatingRulesTitle());
    });
    return button;
}

// BitBtn1 opens no bank itself; it leads to the window registered as "TForm24".
void TForm12::BitBtn1Click()
{
    aos::windows::showNonModal(u"TForm24");
}

void TForm12::BitBtn7Click()
{
    close();
}

void TForm12::BitBtn8Click()
{
    // help is a local object, so it is destroyed when this method returns after aos::showModal.
    THelp2 help(this);
    aos::showModal(&help);
}
