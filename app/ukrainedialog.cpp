/*
 * Builds a full-window dialog with a mode menu, a yellow title band, three mode pictures beside a
 * scheme picture, a band of ripple shapes with an exit button, and a status bar whose date and
 * time panels a one-second timer refreshes. Training, knowledge control and results can each be
 * chosen from the menu or from a picture; each choice opens another window by name through the
 * window set. Two flags from modeLocks(), one for the menu path and one for the picture path,
 * decide whether control or results may still be entered. A refused entry shows a message and
 * closes the dialog, while reference and help open modally.
 */
#include "app/ukrainedialog.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/modal.h"
#include "app/modelocks.h"
#include "app/picturebox.h"
#include "app/shape.h"
#include "app/statuspanels.h"
#include "app/windowset.h"
#include "help/tform8.h"
#include "help/thelp1.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using aos::form::named;

namespace {

// Dark green is the dialog background, and light yellow fills the title band's rectangle.
const QColor darkGreen(0, 64, 0);
const QColor lightYellow(255, 255, 192);

// Builds a fixed-size picture box and asks the artwork for a pixmap of that same size, so box and
// image match.
aos::PictureBox *picture(QWidget *parent, QLatin1StringView name, QStringView artwork, QSize size)
{
    auto *box = named(new aos::PictureBox(parent), name);
    box->setFixedSize(size);
    box->setPixmap(aos::artwork::picture(artwork, size));
    return box;
}

} // namespace

Tukraine_dialog::Tukraine_dialog(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Tukraine_dialog"));
    setWindowTitle(QStringLiteral("2000"));
    aos::form::setDesignedSize(this, 808, 576);
    move(-4, -4);
    aos::form::setBackground(this, darkGreen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // createMenu must run before setMenuBar uses MainMenu1, and every create step must come before
    // the connects below, which read the actions, pictures and buttons those steps set.
    createMenu();
    layout->setMenuBar(MainMenu1);
    layout->addWidget(createTopBand());
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(createModeColumn());
    // The scheme picture, fixed at 478 by 325, is centred in the width left over by the 315-pixel
    // mode column.
    Image1 = picture(this, QLatin1StringView("Image1"), u"scheme", QSize(478, 325));
    middle->addWidget(Image1, 1, Qt::AlignCenter);
    layout->addLayout(middle, 1);
    layout->addWidget(createBottomBand());
    createStatusBar();
    layout->addWidget(StatusBar1);

    Label1 = named(new QLabel(this), QLatin1StringView("Label1"));
    Label1->hide();

    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tukraine_dialog::Timer1Timer);
    Timer1->start();
    // The direct call fills the date and time panels before the timer's first tick a second later.
    Timer1Timer();

    connect(N4, &QAction::triggered, this, &Tukraine_dialog::N4Click);
    connect(N6, &QAction::triggered, this, &Tukraine_dialog::N6Click);
    connect(N2, &QAction::triggered, this, &Tukraine_dialog::N2Click);
    connect(N3, &QAction::triggered, this, &Tukraine_dialog::N3Click);
    connect(Image3, &aos::PictureBox::clicked, this, &Tukraine_dialog::Image3Click);
    connect(Image4, &aos::PictureBox::clicked, this, &Tukraine_dialog::Image4Click);
    connect(Image5, &aos::PictureBox::clicked, this, &Tukraine_dialog::Image5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tukraine_dialog::BitBtn4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tukraine_dialog::SpeedButton2Click);

    // Starting focus sits on the status bar, which createStatusBar made focusable, rather than on
    // a button.
    StatusBar1->setFocus();
}

// The text shown whenever a lock refuses entry to knowledge control or results.
QString Tukraine_dialog::refusalText()
{
    return QStringLiteral("Извините. Системная ошибка памяти. Для входа в Контроль знаний, "
                          "ВЫЙДИТЕ из системы АОС и Войдите наново...");
}

void Tukraine_dialog::createMenu()
{
    // The menu bar takes the dialog colour instead of the dark green window background.
    MainMenu1 = named(new QMenuBar(this), QLatin1StringView("MainMenu1"));
    aos::form::setBackground(MainMenu1, aos::form::dialogColour());
    // Only the first entry is a drop-down, holding training and control; results and reference are
    // actions placed directly on the bar.
    N1 = named(MainMenu1->addMenu(QStringLiteral("Режим работи")), QLatin1StringView("N1"));
    N4 = named(N1->addAction(QStringLiteral("Обучение")), QLatin1StringView("N4"));
    N6 = named(N1->addAction(QStringLiteral("Контроль знаний")), QLatin1StringView("N6"));
    N2 = named(MainMenu1->addAction(QStringLiteral("Результаты")), QLatin1StringView("N2"));
    N3 = named(MainMenu1->addAction(QStringLiteral("Справка")), QLatin1StringView("N3"));
    // Objects found by name must be children of the window.
    for (QAction *action : {N4, N6, N2, N3})
        action->setParent(this);
}

QWidget *Tukraine_dialog::createTopBand()
{
    auto *band = new QWidget(this);
    band->setFixedHeight(49);
    // The top band has no layout, so its children sit at fixed positions. Shape2 is created first
    // so that it lies beneath the picture and the label, which are created after it and overlap
    // it.
    Shape2 = named(new aos::Shape(aos::Shape::Rectangle, lightYellow, band), QLatin1StringView("Shape2"));
    Shape2->setGeometry(4, 6, 640, 37);

    Image2 = picture(band, QLatin1StringView("Image2"), u"drop", QSize(35, 33));
    Image2->move(12, 8);
    Label4 = named(new QLabel(QStringLiteral("Компьютерная обучающая программа"), band), QLatin1StringView("Label4"));
    Label4->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(Label4, QColor(0, 0, 128));
    Label4->setGeometry(60, 6, 580, 37);
    Label4->setAlignment(Qt::AlignCenter);

    BitBtn4 = named(new QPushButton(aos::artwork::glyph(u"help"), QStringLiteral("Помощь"), band),
                    QLatin1StringView("BitBtn4"));
    BitBtn4->setToolTip(QStringLiteral("Спрака о том как работают кпоки выбора..."));
    BitBtn4->setFont(aos::form::font(QStringLiteral("Arial"), 14, aos::form::Bold));
    BitBtn4->setGeometry(660, 8, 120, 33);
    // In a QDialog, an auto-default button becomes the default when focused and is pressed by
    // Enter; turning this off keeps Enter from opening help.
    BitBtn4->setAutoDefault(false);
    return band;
}

QWidget *Tukraine_dialog::createModeColumn()
{
    auto *column = new QWidget(this);
    // Fixed at 315 pixels, so the three 273-wide pictures fit inside along with the panel's
    // 16-pixel side margins.
    column->setFixedWidth(315);
    auto *columnLayout = new QVBoxLayout(column);
    QFrame *panel4 = aos::form::panel(column, QLatin1StringView("Panel4"));
    // A slightly lighter green than the dialog background sets the mode panel apart.
    aos::form::setBackground(panel4, QColor(0, 96, 0));
    auto *layout = new QVBoxLayout(panel4);
    layout->setSpacing(24);
    layout->setContentsMargins(16, 24, 16, 24);
    Image3 = picture(panel4, QLatin1StringView("Image3"), u"mode_training", QSize(273, 60));
    Image4 = picture(panel4, QLatin1StringView("Image4"), u"mode_control", QSize(273, 60));
    Image5 = picture(panel4, QLatin1StringView("Image5"), u"mode_results", QSize(273, 60));
    // The pointing cursor marks the three pictures as buttons; their clicks are connected in the
    // constructor.
    for (aos::PictureBox *button : {Image3, Image4, Image5}) {
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    columnLayout->addWidget(panel4, 0, Qt::AlignCenter);
    return column;
}

QWidget *Tukraine_dialog::createBottomBand()
{
    QFrame *panel1 = aos::form::panel(this, QLatin1StringView("Panel1"));
    // Fixed at 117 pixels; the ripples and the exit button are placed at absolute positions inside
    // it.
    panel1->setFixedHeight(117);
    // Nine ellipses and circles in blue and yellow, like ripples on water.
    struct Ripple { int x, y, w, h; bool circle; bool blue; };
    static constexpr Ripple ripples[] = {
        {20, 20, 120, 70, false, true},  {60, 38, 40, 40, true, false},   {160, 30, 90, 55, false, false},
        {270, 14, 80, 80, true, true},   {292, 36, 36, 36, true, false},  {370, 26, 130, 60, false, true},
        {410, 42, 50, 28, false, false}, {520, 18, 74, 74, true, false},  {540, 38, 34, 34, true, true},
    };
    // Names run from Shape12 to Shape20 for the nine ripples. Shapes are created in table order
    // and later ones lie on top, so the small yellow circle at (60,38) is drawn over the blue
    // ellipse that encloses it.
    int number = 12;
    for (const Ripple &ripple : ripples) {
        const QColor colour = ripple.blue ? QColor(0, 0, 255) : QColor(255, 255, 0);
        auto *shape = new aos::Shape(ripple.circle ? aos::Shape::Circle : aos::Shape::Ellipse, colour, panel1);
        shape->setObjectName(QStringLiteral("Shape%1").arg(number++));
        shape->setGeometry(ripple.x, ripple.y, ripple.w, ripple.h);
    }

    // Created after the ripples and placed at x 630, to the right of the last ripple, which ends
    // at 594.
    SpeedButton2 = named(new QToolButton(panel1), QLatin1StringView("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Выйти"));
    SpeedButton2->setToolTip(QStringLiteral("Назад..."));
    SpeedButton2->setIcon(aos::artwork::glyph(u"exit"));
    SpeedButton2->setIconSize(QSize(24, 24));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    SpeedButton2->setGeometry(630, 36, 140, 44);
    return panel1;
}

void Tukraine_dialog::createStatusBar()
{
    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    aos::form::setBackground(StatusBar1, aos::form::dialogColour());
    // StrongFocus lets the status bar accept the focus the constructor gives it.
    StatusBar1->setFocusPolicy(Qt::StrongFocus);
    // Panel indices follow this order, 0 to 6: Timer1Timer writes the date into index 3, just
    // after the date caption, and the time into index 5, just after the time caption. Adding or
    // removing a panel before them shifts those indices.
    StatusBar1->addPanel(110, Qt::AlignLeft, QStringLiteral("АСУ ТП ТЭЦ"));
    StatusBar1->addPanel(140, Qt::AlignLeft, QStringLiteral("aos@aos-hc.example"));
    StatusBar1->addPanel(50, Qt::AlignRight, QStringLiteral("Дата:"));
    StatusBar1->addPanel(70);
    StatusBar1->addPanel(60, Qt::AlignRight, QStringLiteral("Время:"));
    StatusBar1->addPanel(70);
    StatusBar1->addPanel(150, Qt::AlignLeft, QStringLiteral("http://aos-hc.example"));
}

void Tukraine_dialog::N4Click()
{
    // Choosing training from the menu sets the menu lock. That lock then blocks knowledge control
    // from the menu and results from either the menu or the picture, but not knowledge control
    // from its picture.
    aos::modeLocks().menuLock = true;
    showTraining();
}

void Tukraine_dialog::Image3Click()
{
    // Choosing training by picture sets only the picture lock, which blocks knowledge control from
    // the picture. The menu entry and both results paths check only the menu lock.
    aos::modeLocks().pictureLock = true;
    showTraining();
}

void Tukraine_dialog::N6Click()
{
    // For example, after training was chosen from the menu, menuLock is true, so this refuses; if
    // training was chosen only by picture, menuLock is still false and control opens.
    if (aos::modeLocks().menuLock)
        return refuseEntry();
    showKnowledgeControl();
}

void Tukraine_dialog::Image4Click()
{
    if (aos::modeLocks().pictureLock)
        return refuseEntry();
    showKnowledgeControl();
}

void Tukraine_dialog::N2Click()
{
    // Results can be entered only once by this path: the first call sets menuLock, so a second
    // call, or control from the menu afterwards, is refused.
    if (aos::modeLocks().menuLock)
        return refuseEntry();
    aos::modeLocks().menuLock = true;
    showResults();
}

void Tukraine_dialog::Image5Click()
{
    // The results picture runs the menu handler, so it checks and sets menuLock rather than
    // pictureLock.
    N2Click();
}

void Tukraine_dialog::N3Click()
{
    // Reference and help are stack objects shown modally and destroyed when the method returns;
    // they touch neither lock.
    TForm8 reference(this);
    aos::showModal(&reference);
}

void Tukraine_dialog::BitBtn4Click()
{
    THelp1 help(this);
    aos::showModal(&help);
}

void Tukraine_dialog::SpeedButton2Click()
{
    close();
}

void Tukraine_dialog::Timer1Timer()
{
    StatusBar1->setPanelText(5, aos::clockformat::currentLongTime());
    StatusBar1->setPanelText(3, aos::clockformat::currentShortDate());
}

void Tukraine_dialog::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Esc does not leave it (leaving it ends the run).
    if (event->key() == Qt::Key_Escape) {
        // Ignoring the key and returning keeps QDialog's own Esc handling, which would reject and
        // close the dialog, from running; all other keys go to the base class.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tukraine_dialog::refuseEntry()
{
    // The message from refusalText is shown before the close below.
    aos::interaction().showMessage(refusalText());
    // Once confirmed, the window closes; the title window, waiting for it, then ends the run.
    close();
}

void Tukraine_dialog::showTraining()
{
    // The training, control and results windows are opened by object name through the window set
    // rather than built here.
    aos::windows::showNonModal(u"TForm7");
}

void Tukraine_dialog::showKnowledgeControl()
{
    aos::windows::showNonModal(u"TPasswordDlg");
}

void Tukraine_dialog::showResults()
{
    aos::windows::showNonModal(u"TPasswordDlg1");
}
