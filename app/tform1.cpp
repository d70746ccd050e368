/*
 * Builds the title window TForm1. It has a top bar with date, help picture, caption, reference
 * picture and clock; a left column with a plant picture and contact captions; a right column of
 * title texts; a bottom bar with a reload picture and the start and exit buttons; and a status
 * bar. A one-second timer updates only the clock label. Start runs the Tukraine_dialog menu
 * modally and closes this window once it returns, and closing this window ends the application.
 * The reload picture rewrites captions from l.txt, and the help, reference and "about" captions
 * open modal windows.
 */
#include "app/tform1.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/modal.h"
#include "app/picturebox.h"
#include "app/statuspanels.h"
#include "app/ukrainedialog.h"
#include "help/taboutus.h"
#include "help/tform8.h"
#include "help/thelp_g.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "platform/textfile.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using aos::form::named;

namespace {

const QColor silver(192, 192, 192);
const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);

// Makes a named, centred label; the text may be empty and filled later, as Label5 and Label6 are.
QLabel *textLabel(QWidget *parent, QLatin1StringView name, const QString &text, const QFont &font,
                  const QColor &colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(font);
    aos::form::setTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The fixed 150 × 44 size keeps both bottom buttons the same size whatever caption l.txt gives
// them.
QToolButton *speedButton(QWidget *parent, QLatin1StringView name, const QString &caption,
                         const QString &hint, QStringView glyph)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(aos::artwork::glyph(glyph));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    button->setFixedSize(150, 44);
    return button;
}

// Renders the pixmap at once, sized exactly to the box, rather than waiting for the box to be
// shown.
aos::PictureBox *picture(QWidget *parent, QLatin1StringView name, QStringView artwork, QSize size)
{
    auto *box = named(new aos::PictureBox(parent), name);
    box->setFixedSize(size);
    box->setPixmap(aos::artwork::picture(artwork, size));
    return box;
}

// A panel holding one control in a bevel, as the top bar's panels do.
QFrame *panelAround(QWidget *parent, QLatin1StringView name, QWidget *content, bool beveled)
{
    // The content is reparented into the bevel or the panel, replacing the parent the caller gave
    // it. With a bevel it fills the bevel inside 6-pixel side margins; without one it keeps its
    // own size, centred.
    QFrame *panel = aos::form::panel(parent, name);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    if (beveled) {
        QFrame *bevel = aos::form::bevel(panel);
        auto *inner = new QHBoxLayout(bevel);
        inner->setContentsMargins(6, 0, 6, 0);
        content->setParent(bevel);
        inner->addWidget(content);
        layout->addWidget(bevel);
    } else {
        content->setParent(panel);
        layout->addWidget(content, 0, Qt::AlignCenter);
    }
    return panel;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("2000"));
    aos::form::setDesignedSize(this, 712, 533);
    aos::form::setBackground(this, silver);
    setFont(aos::form::font(QStringLiteral("MS Sans Serif"), 13));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTopBar());
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    middle->addWidget(createLeftColumn());
    middle->addWidget(createRightColumn(), 1);
    layout->addLayout(middle, 1);
    layout->addWidget(createBottomBar());
    createStatusBar();
    // StatusBar1 is set only inside createStatusBar, so that call must come first.
    layout->addWidget(StatusBar1);

    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    Timer1->setInterval(1000);
    // Each tick rewrites only the time in Label5. Label6, the date, is written only by FormCreate
    // and keeps the value it had at construction.
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    // These connects use members set by the create functions above, so they must follow them.
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(Image2, &aos::PictureBox::clicked, this, &TForm1::Image2Click);
    connect(Image3, &aos::PictureBox::clicked, this, &TForm1::Image3Click);
    connect(Image4, &aos::PictureBox::clicked, this, &TForm1::Image4Click);
    // Panel20 is a caption label with no clicked signal, so eventFilter turns a left release over
    // it into Panel20Click.
    Panel20->installEventFilter(this);

    // Runs last, once Label5 and Label6 exist.
    FormCreate();
}

QWidget *TForm1::createTopBar()
{
    auto *bar = new QWidget(this);
    bar->setFixedHeight(51);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Created empty; FormCreate writes the date into it. Its panel is fixed at 118 pixels wide.
    Label6 = textLabel(bar, QLatin1StringView("Label6"), {},
                       aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold | aos::form::Italic), Qt::black);
    QFrame *panel4 = panelAround(bar, QLatin1StringView("Panel4"), Label6, true);
    panel4->setFixedWidth(118);
    layout->addWidget(panel4);

    // Image3 and Image4 sit in panels without a bevel, centred at their own sizes.
    Image3 = picture(bar, QLatin1StringView("Image3"), u"help", QSize(37, 37));
    Image3->setToolTip(QStringLiteral("Общая справка"));
    layout->addWidget(panelAround(bar, QLatin1StringView("Panel6"), Image3, false));

    // Stretch 1 lets the caption take whatever width the fixed panels leave; with word wrap off, a
    // long text from l.txt stays on one line.
    Panel7 = aos::form::captionPanel(bar, QLatin1StringView("Panel7"), QStringLiteral("СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ"));
    Panel7->setFont(aos::form::font(QStringLiteral("Arial"), 19, aos::form::Bold));
    aos::form::setTextColour(Panel7, Qt::blue);
    Panel7->setWordWrap(false);
    layout->addWidget(Panel7, 1);

    Image4 = picture(bar, QLatin1StringView("Image4"), u"reference", QSize(45, 41));
    Image4->setToolTip(QStringLiteral("Справка"));
    layout->addWidget(panelAround(bar, QLatin1StringView("Panel8"), Image4, false));

    // Created empty; FormCreate and each tick of Timer1 write the time into it. Its panel is fixed
    // at 100 pixels wide.
    Label5 = textLabel(bar, QLatin1StringView("Label5"), {},
                       aos::form::font(QStringLiteral("Times New Roman"), 16, aos::form::Bold), Qt::blue);
    QFrame *panel5 = panelAround(bar, QLatin1StringView("Panel5"), Label5, true);
    panel5->setFixedWidth(100);
    layout->addWidget(panel5);
    return bar;
}

QWidget *TForm1::createLeftColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(325);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The picture sits in two bevels: a raised one inside a lowered one.
    QFrame *outer = aos::form::bevel(column);
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(4, 4, 4, 4);
    QFrame *inner = aos::form::panel(outer);
    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(2, 2, 2, 2);
    Image1 = picture(inner, QLatin1StringView("Image1"), u"plant", QSize(303, 205));
    innerLayout->addWidget(Image1);
    outerLayout->addWidget(inner, 0, Qt::AlignCenter);
    layout->addWidget(outer);

    QFrame *panel18 = aos::form::panel(column, QLatin1StringView("Panel18"));
    auto *captions = new QVBoxLayout(panel18);
    captions->setContentsMargins(3, 3, 3, 3);
    captions->setSpacing(2);
    // Each caption gets the same font and colour and is stacked top to bottom in panel18, in the
    // order of the calls.
    auto addCaption = [&](QLatin1StringView name, const QString &text) {
        QLabel *caption = aos::form::captionPanel(panel18, name, text);
        caption->setFont(aos::form::font(QStringLiteral("Arial"), 12, aos::form::Bold));
        aos::form::setTextColour(caption, navy);
        captions->addWidget(caption);
        return caption;
    };
    Panel19 = addCaption(QLatin1StringView("Panel19"), QStringLiteral("Заказчик: химический цех ТЭЦ"));
    Panel20 = addCaption(QLatin1StringView("Panel20"), QStringLiteral("Разработчик: лаборатория АСУ ТП"));
    Panel20->setCursor(Qt::PointingHandCursor);
    Panel20->setToolTip(QStringLiteral("О программе"));
    Panel21 = addCaption(QLatin1StringView("Panel21"), QStringLiteral("http://aos-hc.example"));
    Panel22 = addCaption(QLatin1StringView("Panel22"), QStringLiteral("E-mail: aos@aos-hc.example"));
    Panel23 = addCaption(QLatin1StringView("Panel23"), QStringLiteral("Тел. лаборатории: 2-15-40"));
    layout->addWidget(panel18, 1);
    return column;
}

QWidget *TForm1::createRightColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // One font shared by the three rule labels; Label8 is created empty.
    const QFont rulesFont = aos::form::font(QStringLiteral("Times New Roman"), 22, aos::form::Bold | aos::form::Italic);
    QFrame *panel1 = aos::form::panel(column, QLatin1StringView("Panel1"));
    auto *rules = new QVBoxLayout(panel1);
    Label8 = textLabel(panel1, QLatin1StringView("Label8"), {}, rulesFont, navy);
    Label2 = textLabel(panel1, QLatin1StringView("Label2"), QStringLiteral("      Правил техники безопасности "), rulesFont, navy);
    Label3 = textLabel(panel1, QLatin1StringView("Label3"), QStringLiteral("     Правил техники эксплуатации"), rulesFont, navy);
    rules->addWidget(Label8);
    rules->addWidget(Label2);
    rules->addWidget(Label3);
    // panel1, panel11 and Panel17 each have stretch 1, so they share the column's height equally.
    layout->addWidget(panel1, 1);

    const QFont subtitleFont = aos::form::font(QStringLiteral("Arial"), 20, aos::form::Bold);
    QFrame *panel11 = aos::form::panel(column, QLatin1StringView("Panel11"));
    auto *subtitle = new QVBoxLayout(panel11);
    Label9 = textLabel(panel11, QLatin1StringView("Label9"), QStringLiteral("Автоматизированная система"), subtitleFont, maroon);
    Label4 = textLabel(panel11, QLatin1StringView("Label4"), QStringLiteral("обучения и контроля знаний"), subtitleFont, maroon);
    subtitle->addWidget(Label9);
    subtitle->addWidget(Label4);
    layout->addWidget(panel11, 1);

    Panel17 = aos::form::captionPanel(column, QLatin1StringView("Panel17"), QStringLiteral("для Химического цеха"));
    Panel17->setFont(aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic));
    aos::form::setTextColour(Panel17, QColor(0, 100, 0));
    layout->addWidget(Panel17, 1);
    return column;
}

QWidget *TForm1::createBottomBar()
{
    QFrame *bar = aos::form::panel(this);
    bar->setFixedHeight(69);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);

    Image2 = picture(bar, QLatin1StringView("Image2"), u"reload", QSize(52, 36));
    Image2->setToolTip(QStringLiteral("Обновить надписи из файла l.txt"));
    QFrame *panel13 = panelAround(bar, QLatin1StringView("Panel13"), Image2, false);
    layout->addWidget(panel13);
    // The stretch pushes the start and exit buttons to the right edge, away from the reload
    // picture.
    layout->addStretch(1);

    SpeedButton1 = speedButton(bar, QLatin1StringView("SpeedButton1"), QStringLiteral("Начало"),
                               QStringLiteral("Поехали !.."), u"start");
    SpeedButton2 = speedButton(bar, QLatin1StringView("SpeedButton2"), QStringLiteral("Выйти"),
                               QStringLiteral("До свидания..."), u"exit");
    layout->addWidget(SpeedButton1);
    layout->addSpacing(24);
    layout->addWidget(SpeedButton2);
    return bar;
}

void TForm1::createStatusBar()
{
    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(310, Qt::AlignLeft, QStringLiteral("АОС ХЦ: обучение и контроль знаний"));
    StatusBar1->addPanel(125, Qt::AlignLeft, QStringLiteral("тел. 2-15-40"));
    StatusBar1->addPanel(75, Qt::AlignLeft, QStringLiteral("ТЭЦ, 2000"));
    // A fourth panel, 60 wide, with no text.
    StatusBar1->addPanel(60);
}

void TForm1::FormCreate()
{
    // Fills the time and date at once, so they show before the timer's first tick a second later.
    Label5->setText(aos::clockformat::currentLongTime());
    Label6->setText(aos::clockformat::currentShortDate());
}

void TForm1::Timer1Timer()
{
    Label5->setText(aos::clockformat::currentLongTime());
}

void TForm1::SpeedButton1Click()
{
    {
        // The braces end the menu's life before close(), so it is destroyed before closeEvent ends
        // the application.
        Tukraine_dialog menu(this);
        // Blocks until the menu closes, whichever way it closes.
        aos::showModal(&menu);
    }
    // Leaving the main menu leaves the system.
    close();
}

void TForm1::SpeedButton2Click()
{
    // Goes through the same closeEvent as leaving the menu, which ends the application.
    close();
}

void TForm1::Image2Click()
{
    // Opening reads the whole file, so a missing file changes no caption.
    aos::TextReader file(QStringLiteral("l.txt"));
    Panel7->setText(file.readLine());
    file.skipLines(2);
    SpeedButton1->setText(file.readLine());
    SpeedButton2->setText(file.readLine());
    file.skipLines(1);
    Label4->setText(file.readLine());
    Label2->setText(file.readLine());
    Label3->setText(file.readLine());
    Label9->setText(file.readLine());
}

void TForm1::Image3Click()
{
    // Each modal window lives on the stack and is destroyed when its handler returns.
    THelp_g help(this);
    aos::showModal(&help);
}

void TForm1::Image4Click()
{
    TForm8 reference(this);
    aos::showModal(&reference);
}

void TForm1::Panel20Click()
{
    TAboutUs about(this);
    aos::showModal(&about);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The title window is the main window: closing it ends the application.
    event->accept();
    aos::interaction().endApplication();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release is checked: a left-button release inside the panel's rectangle counts as a
    // click, and nothing tracks the press.
    if (watched == Panel20 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Panel20->rect().contains(mouse->position().toPoint()))
            Panel20Click();
    }
    // The event is passed on unchanged, so the label still handles it normally.
    return QWidget::eventFilter(watched, event);
}
