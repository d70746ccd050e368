// The layout of the exercise window: the diagram of the filter with its read-outs and
// step buttons, the check panel and the menu.
#include "simulator/tform25.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/picturebox.h"
#include "mimic/arrow_dn.h"
#include "mimic/arrow_up.h"
#include "mimic/line_d.h"
#include "mimic/line_u.h"
#include "mimic/rect_fill.h"
#include "mimic/ventil_right.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using aos::form::named;
using aos::sim::FilterExercise;
using namespace Qt::Literals::StringLiterals;

namespace {

// Text colours of the check panel: navy for the mode and stage lines, maroon for the second
// message line.
const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);

// Makes a named child of the diagram at a fixed geometry. Every control goes through here, so its
// objectName is what findChild() looks up.
template<typename Control>
Control *place(QWidget *schema, QLatin1StringView name, const QRect &geometry)
{
    auto *control = named(new Control(schema), name);
    control->setGeometry(geometry);
    return control;
}

// Pipes start in the exercise's pipe colour, and the overlay's strokes are drawn over it.
template<typename Pipe>
Pipe *pipe(QWidget *schema, QLatin1StringView name, const QRect &geometry)
{
    auto *segment = place<Pipe>(schema, name, geometry);
    segment->setColor(FilterExercise::pipeColour);
    return segment;
}

// Each valve symbol is 12 by 12 pixels and starts in the closed colour. showExercise() recolours
// only Na1, Na2, Na4 and Na5, so Na3, Ventil_right3 and Ventilleft3 keep it.
template<typename Valve>
Valve *valve(QWidget *schema, QLatin1StringView name, QPoint position)
{
    auto *symbol = place<Valve>(schema, name, QRect(position, QSize(12, 12)));
    symbol->setColor(FilterExercise::closedColour);
    return symbol;
}

// The artwork is requested at the box's own size.
aos::PictureBox *picture(QWidget *schema, QLatin1StringView name, QStringView artwork, const QRect &geometry)
{
    auto *box = place<aos::PictureBox>(schema, name, geometry);
    box->setPixmap(aos::artwork::picture(artwork, geometry.size()));
    return box;
}

// The label is sized to its text right after it is made; a label whose font changes later needs
// adjustSize() again, as below.
QLabel *label(QWidget *schema, QLatin1StringView name, const QString &text, QPoint position)
{
    auto *caption = named(new QLabel(text, schema), name);
    caption->move(position);
    caption->adjustSize();
    return caption;
}

// The six flow and pressure read-outs share the 44 by 21 size; Hardness is placed with its own,
// wider geometry.
QLineEdit *readout(QWidget *schema, QLatin1StringView name, QPoint position)
{
    return place<QLineEdit>(schema, name, QRect(position, QSize(44, 21)));
}

// Square 18-pixel buttons with a bold sign; paired buttons sit 22 pixels apart, which leaves a
// 4-pixel gap.
QToolButton *stepButton(QWidget *schema, QLatin1StringView name, const QString &sign, QPoint position)
{
    auto *button = place<QToolButton>(schema, name, QRect(position, QSize(18, 18)));
    button->setText(sign);
    button->setFont(aos::form::font(u"Arial"_s, 13, aos::form::Bold));
    return button;
}

} // namespace

// Besides the menu, this makes Schema, so it must run before every other create step.
void Tform25::createMenu()
{
    MainMenu1 = named(new QMenuBar(this), "MainMenu1"_L1);
    N1 = named(MainMenu1->addAction(u"Фильтрование"_s), "N1"_L1);
    N2 = named(MainMenu1->addAction(u"Регенерация"_s), "N2"_L1);
    N3 = named(MainMenu1->addAction(u"Взрыхление"_s), "N3"_L1);
    N4 = named(MainMenu1->addMenu(u"Установки"_s), "N4"_L1);
    N5 = named(N4->addMenu(u"Скорость закраски"_s), "N5"_L1);
    // Each item text names the path time that its handler's factor gives: "1 с" is factor 10 and
    // "30 с" is factor 300.
    N11 = named(N5->addAction(u"1 с"_s), "N11"_L1);
    N21 = named(N5->addAction(u"2 с"_s), "N21"_L1);
    N51 = named(N5->addAction(u"5 с "_s), "N51"_L1);
    N101 = named(N5->addAction(u"10 с "_s), "N101"_L1);
    N301 = named(N5->addAction(u"30 с "_s), "N301"_L1);

    Schema = named(new QWidget(this), "Schema"_L1);
    // Schema has a fixed size, and the layout fixes the window to menu bar plus diagram, so the
    // overlay, sized once to Schema's rectangle, keeps covering it.
    Schema->setFixedSize(800, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Schema);
}

void Tform25::createDiagram()
{
    QWidget *const s = Schema;

    // The water path of filtering: down from the inlet through its flow meter, right
    // through Na1, up the riser, over the top into the filter, out of its bottom, right
    // through Na2 and up to the outlet.
    Arrow_DN1 = place<Arrow_DN>(s, "Arrow_DN1"_L1, QRect(35, 48, 12, 12));
    Arrow_DN1->setColor(FilterExercise::pipeColour);
    // The runs of the filtering path join end to end: line_U1 covers y 60 to 99, the flow meter
    // 100 to 149, and line_U2 150 to 439, where line_D1's row begins.
    line_U1 = pipe<line_U>(s, "line_U1"_L1, QRect(40, 60, 5, 40));
    Image1 = picture(s, "Image1"_L1, u"flowmeter", QRect(28, 100, 26, 50));
    // A Downward stroke starts one pixel in, at x 41, and runs the full 290-pixel height from y
    // 150 to 439.
    line_U2 = pipe<line_U>(s, "line_U2"_L1, QRect(40, 150, 5, 290));
    // A Rightward stroke starts at (41, 441) and runs the 50-pixel width to x 90, where Na1
    // begins.
    line_D1 = pipe<line_D>(s, "line_D1"_L1, QRect(40, 440, 50, 5));
    Na1 = valve<Ventilleft>(s, "Na1"_L1, QPoint(90, 435));
    // It starts at x 102, just past Na1, which covers x 90 to 101.
    line_D2 = pipe<line_D>(s, "line_D2"_L1, QRect(102, 440, 78, 5));
    // Upward: the stroke starts at 300 + 141 - 1 = 440, on line_D2's row, and climbs 141 pixels to
    // y 300, just below line_U4, which goes on from 299 to 130.
    line_U3 = pipe<line_U>(s, "line_U3"_L1, QRect(180, 300, 5, 141));
    line_U4 = pipe<line_U>(s, "line_U4"_L1, QRect(180, 130, 5, 170));
    line_D4 = pipe<line_D>(s, "line_D4"_L1, QRect(180, 130, 80, 5));
    line_U5 = pipe<line_U>(s, "line_U5"_L1, QRect(260, 130, 5, 40));
    // The filter body is in no run, so the flow goes from line_U5, which ends at its top, to
    // line_U6, which starts at its bottom.
    Rect_fill1 = place<Rect_fill>(s, "Rect_fill1"_L1, QRect(218, 170, 86, 170));
    Rect_fill1->setColor(QColor(0, 128, 128));
    Label1 = label(s, "Label1"_L1, u"Na I ст."_s, QPoint(236, 246));
    Label1->setFont(aos::form::font(u"Arial"_s, 15, aos::form::Bold));
    aos::form::setTextColour(Label1, Qt::white);
    // Sized again, now with the larger font.
    Label1->adjustSize();
    line_U6 = pipe<line_U>(s, "line_U6"_L1, QRect(260, 340, 5, 60));
    line_D5 = pipe<line_D>(s, "line_D5"_L1, QRect(260, 400, 210, 5));
    Na2 = valve<Ventilleft>(s, "Na2"_L1, QPoint(470, 395));
    line_D6 = pipe<line_D>(s, "line_D6"_L1, QRect(482, 400, 58, 5));
    // Its run has an inset of 2, so the upward stroke starts at 62 + 340 - 2 = 400, on line_D6's
    // row.
    line_U7 = pipe<line_U>(s, "line_U7"_L1, QRect(540, 62, 5, 340));
    arrow_Up1 = place<arrow_Up>(s, "arrow_Up1"_L1, QRect(535, 50, 12, 12));
    arrow_Up1->setColor(FilterExercise::pipeColour);

    // The loosening outlet: from the bottom collector through Na4 and its flow meter.
    line_D7 = pipe<line_D>(s, "line_D7"_L1, QRect(260, 370, 180, 5));
    line_U8 = pipe<line_U>(s, "line_U8"_L1, QRect(440, 300, 5, 71));
    // Na4 fills y 288 to 299, in the gap between line_U9 and line_U8, with its Image4 and Image5
    // buttons beside it.
    Na4 = valve<Ventil_right>(s, "Na4"_L1, QPoint(434, 288));
    line_U9 = pipe<line_U>(s, "line_U9"_L1, QRect(440, 200, 5, 88));
    Image2 = picture(s, "Image2"_L1, u"flowmeter", QRect(428, 150, 26, 50));
    line_U10 = pipe<line_U>(s, "line_U10"_L1, QRect(440, 62, 5, 88));
    arrow_Up2 = place<arrow_Up>(s, "arrow_Up2"_L1, QRect(435, 50, 12, 12));
    arrow_Up2->setColor(FilterExercise::pipeColour);

    // The drain from the bottom collector through Na5 to the reactor tank.
    line_U11 = pipe<line_U>(s, "line_U11"_L1, QRect(260, 400, 5, 25));
    // Na5 fills y 425 to 436, between line_U11 and line_U12.
    Na5 = valve<Ventil_right>(s, "Na5"_L1, QPoint(254, 425));
    line_U12 = pipe<line_U>(s, "line_U12"_L1, QRect(260, 437, 5, 30));
    Label10 = label(s, "Label10"_L1, u"на бак-реактор"_s, QPoint(222, 470));

    // The regeneration solution line, joining the riser through Na3.
    Label8 = label(s, "Label8"_L1, u"Регенерационный  "_s, QPoint(66, 34));
    Label9 = label(s, "Label9"_L1, u"раствор"_s, QPoint(88, 50));
    line_U13 = pipe<line_U>(s, "line_U13"_L1, QRect(110, 70, 5, 30));
    Image3 = picture(s, "Image3"_L1, u"flowmeter", QRect(98, 100, 26, 50));
    line_U14 = pipe<line_U>(s, "line_U14"_L1, QRect(110, 150, 5, 50));
    Na3 = valve<Ventil_right>(s, "Na3"_L1, QPoint(104, 200));
    line_U15 = pipe<line_U>(s, "line_U15"_L1, QRect(110, 212, 5, 88));
    // It meets line_U3 and line_U4 at x 180, where they join at y 300.
    line_D3 = pipe<line_D>(s, "line_D3"_L1, QRect(110, 300, 70, 5));

    // Impulse lines to the pressure read-outs, the air vent and the sampling point: drawing only.
    line_D8 = pipe<line_D>(s, "line_D8"_L1, QRect(304, 190, 40, 5));
    line_D9 = pipe<line_D>(s, "line_D9"_L1, QRect(304, 320, 40, 5));
    line_U16 = pipe<line_U>(s, "line_U16"_L1, QRect(292, 152, 5, 18));
    Ventil_right3 = valve<Ventil_right>(s, "Ventil_right3"_L1, QPoint(286, 140));
    line_U17 = pipe<line_U>(s, "line_U17"_L1, QRect(292, 110, 5, 30));
    line_D10 = pipe<line_D>(s, "line_D10"_L1, QRect(540, 100, 20, 5));
    Ventilleft3 = valve<Ventilleft>(s, "Ventilleft3"_L1, QPoint(560, 95));
    line_D11 = pipe<line_D>(s, "line_D11"_L1, QRect(572, 100, 18, 5));

    Label2 = label(s, "Label2"_L1, u"Na I"_s, QPoint(86, 418));
    Label3 = label(s, "Label3"_L1, u"Na 2"_s, QPoint(464, 377));
    Label4 = label(s, "Label4"_L1, u"Na4"_s, QPoint(408, 288));
    Label6 = label(s, "Label6"_L1, u"Na5"_s, QPoint(226, 424));
    // These fonts are set after label() has sized the labels, so each is sized again.
    for (QLabel *valveLabel : {Label2, Label3, Label4, Label6}) {
        valveLabel->setFont(aos::form::font(u"Arial"_s, 12, aos::form::Bold));
        valveLabel->adjustSize();
    }
}

void Tform25::createReadouts()
{
    QWidget *const s = Schema;
    // Each read-out is tied to its exercise text through the readouts table in tform25.cpp.
    F1 = readout(s, "F1"_L1, QPoint(456, 432));
    f2 = readout(s, "f2"_L1, QPoint(128, 115));
    F3 = readout(s, "F3"_L1, QPoint(474, 286));
    P1 = readout(s, "P1"_L1, QPoint(344, 181));
    P2 = readout(s, "P2"_L1, QPoint(344, 311));
    P3 = readout(s, "P3"_L1, QPoint(128, 240));
    Hardness = place<QLineEdit>(s, "Hardness"_L1, QRect(612, 320, 60, 22));
    Hardness->setToolTip(u"Жесткость"_s);

    // The unit of the pressures, with its raised "2".
    Label13 = label(s, "Label13"_L1, u"кгс/см"_s, QPoint(346, 252));
    // Placed one pixel right of the unit's text and five pixels higher, so with its smaller font
    // it reads as a superscript.
    Label14 = label(s, "Label14"_L1, u"2"_s, QPoint(Label13->geometry().right() + 1, 247));
    Label14->setFont(aos::form::font(u"Arial"_s, 9));
    Label14->adjustSize();
}

void Tform25::createControls()
{
    QWidget *const s = Schema;
    // The minus buttons carry a typographic minus sign, not a hyphen.
    NaIplus = stepButton(s, "NaIplus"_L1, u"+"_s, QPoint(74, 452));
    NaIminus = stepButton(s, "NaIminus"_L1, u"−"_s, QPoint(96, 452));
    SpeedButton2 = stepButton(s, "SpeedButton2"_L1, u"+"_s, QPoint(456, 410));
    SpeedButton3 = stepButton(s, "SpeedButton3"_L1, u"−"_s, QPoint(478, 410));
    // These are pictures rather than tool buttons; connectHandlers() wires their clicked signal in
    // the same way.
    Image4 = picture(s, "Image4"_L1, u"redplus", QRect(453, 278, 17, 17));
    Image5 = picture(s, "Image5"_L1, u"blueminus", QRect(453, 298, 17, 17));
    SpeedButton6 = stepButton(s, "SpeedButton6"_L1, u"+"_s, QPoint(272, 418));
    SpeedButton7 = stepButton(s, "SpeedButton7"_L1, u"−"_s, QPoint(272, 438));
    SpeedButton4 = stepButton(s, "SpeedButton4"_L1, u"+"_s, QPoint(678, 322));
    SpeedButton5 = stepButton(s, "SpeedButton5"_L1, u"−"_s, QPoint(700, 322));
}

void Tform25::createCheckPanel()
{
    QWidget *const s = Schema;
    // The mode line spans the top of the diagram, above the pipes.
    Label12 = place<QLabel>(s, "Label12"_L1, QRect(10, 6, 780, 24));
    Label12->setAlignment(Qt::AlignCenter);
    Label12->setFont(aos::form::font(u"Arial"_s, 17, aos::form::Bold));
    aos::form::setTextColour(Label12, navy);

    // The panel is made before the labels and buttons that lie on it: later siblings are drawn
    // above earlier ones, so this order keeps them visible.
    QFrame *panel = aos::form::bevel(s);
    panel->setGeometry(600, 40, 190, 250);
    Label7 = place<QLabel>(s, "Label7"_L1, QRect(608, 50, 174, 22));
    Label7->setFont(aos::form::font(u"Arial"_s, 14, aos::form::Bold));
    aos::form::setTextColour(Label7, navy);
    // Two lines high and word-wrapped, to hold the instruction text.
    Label5 = place<QLabel>(s, "Label5"_L1, QRect(608, 76, 174, 44));
    Label5->setWordWrap(true);
    Label5->setFont(aos::form::font(u"Arial"_s, 13, aos::form::Bold));
    Label11 = place<QLabel>(s, "Label11"_L1, QRect(608, 122, 174, 22));
    Label11->setFont(aos::form::font(u"Arial"_s, 13, aos::form::Bold));
    aos::form::setTextColour(Label11, maroon);

    // Both buttons sit on the bevelled panel, one under the other, 46 pixels apart.
    BitBtn1 = place<QPushButton>(s, "BitBtn1"_L1, QRect(615, 160, 160, 36));
    BitBtn1->setText(u"КОНТРОЛЬ"_s);
    BitBtn1->setIcon(aos::artwork::glyph(u"ok"));
    BitBtn2 = place<QPushButton>(s, "BitBtn2"_L1, QRect(615, 206, 160, 36));
    BitBtn2->setText(u"Повторить ?"_s);
    BitBtn2->setIcon(aos::artwork::glyph(u"reload"));
    for (QPushButton *button : {BitBtn1, BitBtn2})
        button->setFont(aos::form::font(u"Arial"_s, 14, aos::form::Bold));

    // In the diagram's bottom-right corner, clear of the pipes.
    SpeedButton1 = place<QToolButton>(s, "SpeedButton1"_L1, QRect(736, 446, 54, 46));
    SpeedButton1->setIcon(aos::artwork::glyph(u"exit"));
    SpeedButton1->setIconSize(QSize(32, 32));
    SpeedButton1->setToolTip(u"Закрыть"_s);
}
