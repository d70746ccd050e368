/*
 * Builds the staff category dialog in namespace aos from fixed geometry: a framed title made of
 * pipes, an operator box and an engineer box of buttons, an exit button with two more pipes, a
 * help button and a status bar. Each bank button opens the question list of its bank file under
 * the operating-rules title. bouButton shows the window registered as "TForm24" non-modally,
 * helpButton opens TrainingCategoryHelpWindow modally and closeButton closes the dialog. Every
 * handler is connected through reporting(...).
 */
#include "training/trainingcategorywindow.h"

#include "help/trainingcategoryhelpwindow.h"
#include "mimic/horizontalpipe.h"
#include "mimic/verticalpipe.h"
#include "platform/interaction.h"
#include "training/questionlist.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/shape.h"
#include "widgets/statuspanels.h"
#include "widgets/windowregistry.h"

#include <QLabel>
#include <QPushButton>

namespace aos {

using form::named;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

// Any pipe type with setColor and setGeometry works, and every pipe gets the same yellow.
template<typename Line>
Line *frameLine(QWidget *parent, QLatin1StringView name, const QRect &geometry)
{
    auto *line = named(new Line(parent), name);
    line->setColor(kYellow);
    line->setGeometry(geometry);
    return line;
}

// Centred bold box title; the operator box passes black and the engineer box passes navy.
QLabel *boxTitle(QWidget *parent, QLatin1StringView name, const QString &text, const QColor &colour,
                 const QRect &geometry)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(form::font(QStringLiteral("MS Sans Serif"), 19, form::Bold));
    form::setTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TrainingCategoryWindow::TrainingCategoryWindow(QWidget *owner)
    : QDialog(owner)
{
    // The object name is "TForm12", and each child below gets a BitBtn, Label, Shape or line name,
    // so findChild and other lookups by name see those names, not the member names.
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(QStringLiteral("2000 — Обучение: категория персонала"));
    form::setDesignedSize(this, 767, 507);
    form::setBackground(this, QColor(0, 64, 0));

    // These helpers assign bouButton and the other members, so they must run before the connects
    // at the end of the constructor.
    createFramedTitle();
    createOperatorBox();
    createEngineerBox();

    closeButton = named(new QPushButton(artwork::glyph(u"exit"), QStringLiteral("ВЫХОД"), this),
                        QLatin1StringView("BitBtn7"));
    closeButton->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    closeButton->setGeometry(300, 392, 160, 44);
    leftEdgePipe = frameLine<VerticalPipe>(this, QLatin1StringView("line_U3"), QRect(12, 81, 5, 335));
    bottomEdgePipe = frameLine<HorizontalPipe>(this, QLatin1StringView("line_D3"), QRect(12, 412, 288, 5));

    helpButton = named(new QPushButton(artwork::glyph(u"help"), QStringLiteral("Помощь"), this),
                       QLatin1StringView("BitBtn8"));
    helpButton->setFont(form::font(QStringLiteral("Arial"), 14, form::Bold));
    helpButton->setGeometry(620, 24, 120, 40);

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar2"));
    form::setBackground(statusPanels, form::dialogColour());
    statusPanels->addPanel(110, Qt::AlignLeft, QStringLiteral("Лаборатория АСУ ТП"));
    statusPanels->addPanel(400, Qt::AlignLeft, QStringLiteral("Вы находитесь в окне режима обучения..."));
    // Placed from the current height() and width(), so it depends on the size that setDesignedSize
    // leaves.
    statusPanels->setGeometry(0, height() - 20, width(), 20);

    // Runs only after every button exists, so none of them is pressed by Enter as a default
    // button; a button created later would keep its default setting.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // Only the three fixed buttons are connected here; the bank buttons were already connected in
    // bankButton.
    connect(bouButton, &QPushButton::clicked, this, reporting(this, &TrainingCategoryWindow::openBouSystem));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &TrainingCategoryWindow::closeWindow));
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &TrainingCategoryWindow::showHelp));
}

void TrainingCategoryWindow::createFramedTitle()
{
    titleBox = named(new Shape(Shape::Rectangle, QColor(255, 255, 192), this), QLatin1StringView("Shape3"));
    titleBox->setGeometry(20, 22, 560, 52);
    titleLabel = named(new QLabel(QStringLiteral("Выберите категорию обучения..."), this), QLatin1StringView("Label4"));
    titleLabel->setFont(form::font(QStringLiteral("Courier"), 20, form::Bold));
    form::setTextColour(titleLabel, kNavy);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(titleBox->geometry());
    titleTopPipe = frameLine<HorizontalPipe>(this, QLatin1StringView("line_D1"), QRect(12, 12, 577, 5));
    titleBottomPipe = frameLine<HorizontalPipe>(this, QLatin1StringView("line_D2"), QRect(12, 79, 577, 5));
    titleLeftPipe = frameLine<VerticalPipe>(this, QLatin1StringView("line_U1"), QRect(12, 12, 5, 72));
    titleRightPipe = frameLine<VerticalPipe>(this, QLatin1StringView("line_U2"), QRect(584, 12, 5, 72));
}

void TrainingCategoryWindow::createOperatorBox()
{
    operatorBox = named(new Shape(Shape::RoundRectangle, QColor(192, 220, 192), this), QLatin1StringView("Shape1"));
    operatorBox->setGeometry(30, 100, 440, 270);
    operatorTitleLabel = boxTitle(this, QLatin1StringView("Label2"), QStringLiteral("А П П А Р А Т Ч И К И"), Qt::black,
                                  QRect(40, 110, 420, 30));
    bouButton = named(new QPushButton(QStringLiteral("БОУ"), this), QLatin1StringView("BitBtn1"));
    bouButton->setGeometry(45, 160, 193, 55);
    treatmentGroupTwoButton = bankButton(QLatin1StringView("BitBtn2"), QStringLiteral("ХВО II гр."),
                                         QStringLiteral("xvo2.txt"), QRect(262, 160, 193, 55));
    treatmentGroupThreeButton = bankButton(QLatin1StringView("BitBtn3"), QStringLiteral("ХВО III гр."),
                                           QStringLiteral("xvo3.txt"), QRect(45, 280, 193, 55));
    pretreatmentButton = bankButton(QLatin1StringView("BitBtn4"), QStringLiteral("Предочистки"),
                                    QStringLiteral("pred.txt"), QRect(262, 280, 193, 55));
    for (QPushButton *button : {bouButton, treatmentGroupTwoButton, treatmentGroupThreeButton, pretreatmentButton}) {
        button->setFont(form::font(QStringLiteral("Arial"), 19, form::Bold));
        form::setTextColour(button, kNavy);
    }
}

void TrainingCategoryWindow::createEngineerBox()
{
    engineerBox = named(new Shape(Shape::RoundRectangle, QColor(192, 220, 192), this), QLatin1StringView("Shape2"));
    engineerBox->setGeometry(490, 100, 250, 270);
    engineerTitleLabel = boxTitle(this, QLatin1StringView("Label3"), QStringLiteral(" И  Т  Р"), kNavy,
                                  QRect(500, 110, 230, 30));
    shiftHeadButton = bankButton(QLatin1StringView("BitBtn5"), QStringLiteral("Начальник смены ХЦ"),
                                 QStringLiteral("head.txt"), QRect(516, 163, 197, 49));
    engineerButton = bankButton(QLatin1StringView("BitBtn6"), QStringLiteral("Инженер ХЦ"),
                                QStringLiteral("engineer.txt"), QRect(516, 283, 197, 49));
    for (QPushButton *button : {shiftHeadButton, engineerButton}) {
        button->setFont(form::font(QStringLiteral("Arial"), 15, form::Bold));
        form::setTextColour(button, kNavy);
    }
}

// Makes a captioned button tied to one bank file, so a new category needs only another call with
// its file name.
QPushButton *TrainingCategoryWindow::bankButton(QLatin1StringView name, const QString &caption, const QString &bankFile,
                                                const QRect &geometry)
{
    auto *button = named(new QPushButton(caption, this), name);
    button->setGeometry(geometry);
    // bankFile is captured by value, so each click reopens the same file after this call has
    // returned.
    connect(button, &QPushButton::clicked, this, reporting([this, bankFile] {
                training::showQuestionList(this, bankFile, training::operatingRulesTitle());
            }));
    return button;
}

// bouButton opens no bank itself; it leads to the window registered as "TForm24".
void TrainingCategoryWindow::openBouSystem()
{
    windows::showNonModal(u"TForm24");
}

void TrainingCategoryWindow::closeWindow()
{
    close();
}

void TrainingCategoryWindow::showHelp()
{
    // help is local and is destroyed when this method returns after showModal.
    TrainingCategoryHelpWindow help(this);
    showModal(&help);
}

} // namespace aos
