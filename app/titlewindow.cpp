/*
 * Builds the title window from four stacked parts (a top bar with date, help, title, reference and
 * clock; a middle of two columns; a bottom bar with the reload picture and the start and exit
 * buttons; and a status bar) and wires their clicks to its slots. A one-second timer keeps the
 * clock label current, while the date is written only once, at construction. Start opens the main
 * menu modally and closes this window once the menu is left, and closing this window ends the
 * application. The reload picture rewrites seven captions from the caption file, and a left click
 * on the maker caption, caught by an event filter, opens the about window.
 */
#include "app/titlewindow.h"

#include "app/mainmenuwindow.h"
#include "help/aboutwindow.h"
#include "help/generalhelpwindow.h"
#include "help/referencewindow.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "platform/textfile.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

using form::named;

namespace {

// Silver is the window background; navy colours the left-column captions and the rules lines, and
// maroon colours the two subtitle lines.
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// Builds a centred label with its own font and text colour. The date and clock labels are made
// with empty text and filled in later by showDateAndTime and updateClock.
QLabel *textLabel(QWidget *parent, QLatin1StringView name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(font);
    form::setTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Gives the start and exit buttons one shape: a 24-pixel icon beside the caption, bold 16-point
// Arial and a fixed 150 by 44 size, so the bottom bar's layout cannot stretch them.
QToolButton *toolButton(QWidget *parent, QLatin1StringView name, const QString &caption, const QString &hint,
                        QStringView glyph)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(artwork::glyph(glyph));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    button->setFixedSize(150, 44);
    return button;
}

// A panel holding one control in a bevel, as the top bar's panels do.
QFrame *panelAround(QWidget *parent, QLatin1StringView name, QWidget *content, bool beveled)
{
    QFrame *panel = form::panel(parent, name);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    // A bevelled panel wraps the content in a second frame with 6-pixel side margins; the date and
    // clock use it, the pictures do not.
    if (beveled) {
        QFrame *bevel = form::bevel(panel);
        auto *inner = new QHBoxLayout(bevel);
        inner->setContentsMargins(6, 0, 6, 0);
        // Reparenting moves the content, which was created on the bar, into the frame that now
        // holds it.
        content->setParent(bevel);
        inner->addWidget(content);
        layout->addWidget(bevel);
    } else {
        content->setParent(panel);
        // Without a bevel the content is centred in the panel rather than stretched to fill it.
        layout->addWidget(content, 0, Qt::AlignCenter);
    }
    return panel;
}

} // namespace

// Order matters here: every part must exist before the connects below use startButton, the
// pictures and makerLabel, and createStatusBar must run before statusPanels can be added as the
// last row.
TitleWindow::TitleWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("2000 — Система компьютерного обучения"));
    form::setDesignedSize(this, 712, 533);
    form::setBackground(this, kSilver);
    setFont(form::font(QStringLiteral("MS Sans Serif"), 13));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The top and bottom bars keep fixed heights, so the middle row, added with stretch 1, takes
    // all remaining height. Within that row, the right column, with stretch 1, takes whatever
    // width the fixed 325-pixel left column leaves.
    layout->addWidget(createTopBar());
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    middle->addWidget(createLeftColumn());
    middle->addWidget(createRightColumn(), 1);
    layout->addLayout(middle, 1);
    layout->addWidget(createBottomBar());
    createStatusBar();
    layout->addWidget(statusPanels);

    // Each tick, once a second, rewrites only the time; the date label is set just once, by
    // showDateAndTime at the end of construction.
    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &TitleWindow::updateClock));
    clockTimer->start();

    connect(startButton, &QToolButton::clicked, this, reporting(this, &TitleWindow::openMainMenu));
    connect(exitButton, &QToolButton::clicked, this, reporting(this, &TitleWindow::closeWindow));
    connect(reloadCaptionsPicture, &PictureBox::clicked, this, reporting(this, &TitleWindow::reloadCaptions));
    connect(generalHelpPicture, &PictureBox::clicked, this, reporting(this, &TitleWindow::showGeneralHelp));
    connect(referencePicture, &PictureBox::clicked, this, reporting(this, &TitleWindow::showReference));
    // QLabel has no click signal, so clicks on the maker caption are caught in eventFilter below.
    makerLabel->installEventFilter(this);

    // Fills both labels at once, so they are not blank until the timer's first tick a second
    // later.
    showDateAndTime();
}

QWidget *TitleWindow::createTopBar()
{
    auto *bar = new QWidget(this);
    // The bar is 51 pixels high. The date frame is 118 wide and the clock frame 100, the help and
    // reference panels take their pictures' widths, and the title, with stretch 1, takes the rest.
    bar->setFixedHeight(51);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    dateLabel = textLabel(bar, QLatin1StringView("Label6"), {},
                          form::font(QStringLiteral("Arial"), 16, form::Bold | form::Italic), Qt::black);
    QFrame *dateFrame = panelAround(bar, QLatin1StringView("Panel4"), dateLabel, true);
    dateFrame->setFixedWidth(118);
    layout->addWidget(dateFrame);

    generalHelpPicture = PictureBox::forArtwork(bar, QLatin1StringView("Image3"), u"help", QSize(37, 37));
    generalHelpPicture->setToolTip(QStringLiteral("Общая справка"));
    layout->addWidget(panelAround(bar, QLatin1StringView("Panel6"), generalHelpPicture, false));

    titleLabel = form::captionPanel(bar, QLatin1StringView("Panel7"), QStringLiteral("СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ"));
    // A point below the designed size: at 19 the heading runs past both ends of its panel.
    titleLabel->setFont(form::font(QStringLiteral("Arial"), 18, form::Bold));
    form::setTextColour(titleLabel, Qt::blue);
    // Keeps the heading on a single line whatever the caption file puts into it.
    titleLabel->setWordWrap(false);
    layout->addWidget(titleLabel, 1);

    referencePicture = PictureBox::forArtwork(bar, QLatin1StringView("Image4"), u"reference", QSize(45, 41));
    referencePicture->setToolTip(QStringLiteral("Справка"));
    layout->addWidget(panelAround(bar, QLatin1StringView("Panel8"), referencePicture, false));

    clockLabel = textLabel(bar, QLatin1StringView("Label5"), {},
                           form::font(QStringLiteral("Times New Roman"), 16, form::Bold), Qt::blue);
    QFrame *clockFrame = panelAround(bar, QLatin1StringView("Panel5"), clockLabel, true);
    clockFrame->setFixedWidth(100);
    layout->addWidget(clockFrame);
    return bar;
}

QWidget *TitleWindow::createLeftColumn()
{
    auto *column = new QWidget(this);
    // At a fixed 325 pixels, the picture and caption stack do not grow sideways with the window.
    column->setFixedWidth(325);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The picture sits in two bevels: a raised one inside a lowered one.
    QFrame *outer = form::bevel(column);
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(4, 4, 4, 4);
    QFrame *inner = form::panel(outer);
    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(2, 2, 2, 2);
    plantPicture = PictureBox::forArtwork(inner, QLatin1StringView("Image1"), u"plant", QSize(303, 205));
    innerLayout->addWidget(plantPicture);
    outerLayout->addWidget(inner, 0, Qt::AlignCenter);
    layout->addWidget(outer);

    // The caption stack is added with stretch 1 below, so it, not the picture, absorbs any extra
    // height.
    QFrame *captionsFrame = form::panel(column, QLatin1StringView("Panel18"));
    auto *captions = new QVBoxLayout(captionsFrame);
    captions->setContentsMargins(3, 3, 3, 3);
    captions->setSpacing(2);
    // Each caption gets bold 12-point Arial in navy; the lambda returns the label so the caller
    // can keep it in a member.
    auto addCaption = [&](QLatin1StringView name, const QString &text) {
        QLabel *caption = form::captionPanel(captionsFrame, name, text);
        caption->setFont(form::font(QStringLiteral("Arial"), 12, form::Bold));
        form::setTextColour(caption, kNavy);
        captions->addWidget(caption);
        return caption;
    };
    customerLabel = addCaption(QLatin1StringView("Panel19"), QStringLiteral("Заказчик: химический цех ТЭЦ"));
    makerLabel = addCaption(QLatin1StringView("Panel20"), QStringLiteral("Разработчик: лаборатория АСУ ТП"));
    // The pointing cursor and the tooltip are the only hint that this caption is clickable; the
    // click itself is handled in eventFilter.
    makerLabel->setCursor(Qt::PointingHandCursor);
    makerLabel->setToolTip(QStringLiteral("О программе"));
    websiteLabel = addCaption(QLatin1StringView("Panel21"), QStringLiteral("http://aos-hc.example"));
    emailLabel = addCaption(QLatin1StringView("Panel22"), QStringLiteral("E-mail: aos@aos-hc.example"));
    phoneLabel = addCaption(QLatin1StringView("Panel23"), QStringLiteral("Тел. лаборатории: 2-15-40"));
    layout->addWidget(captionsFrame, 1);
    return column;
}

QWidget *TitleWindow::createRightColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The rules, subtitle and workshop frames each get stretch 1, so the column's height is split
    // evenly among the three.
    const QFont rulesFont = form::font(QStringLiteral("Times New Roman"), 22, form::Bold | form::Italic);
    QFrame *rulesFrame = form::panel(column, QLatin1StringView("Panel1"));
    auto *rules = new QVBoxLayout(rulesFrame);
    // An empty first line pushes the two rules lines down within their frame.
    rulesBlankLabel = textLabel(rulesFrame, QLatin1StringView("Label8"), {}, rulesFont, kNavy);
    safetyRulesLabel = textLabel(rulesFrame, QLatin1StringView("Label2"),
                                 QStringLiteral("      Правил техники безопасности "), rulesFont, kNavy);
    operatingRulesLabel = textLabel(rulesFrame, QLatin1StringView("Label3"),
                                    QStringLiteral("     Правил техники эксплуатации"), rulesFont, kNavy);
    rules->addWidget(rulesBlankLabel);
    rules->addWidget(safetyRulesLabel);
    rules->addWidget(operatingRulesLabel);
    layout->addWidget(rulesFrame, 1);

    const QFont subtitleFont = form::font(QStringLiteral("Arial"), 20, form::Bold);
    QFrame *subtitleFrame = form::panel(column, QLatin1StringView("Panel11"));
    auto *subtitle = new QVBoxLayout(subtitleFrame);
    // firstSubtitleLabel is the upper line and secondSubtitleLabel the lower one, yet
    // reloadCaptions reads the lower one from the file first.
    firstSubtitleLabel = textLabel(subtitleFrame, QLatin1StringView("Label9"),
                                   QStringLiteral("Автоматизированная система"), subtitleFont, kMaroon);
    secondSubtitleLabel = textLabel(subtitleFrame, QLatin1StringView("Label4"),
                                    QStringLiteral("обучения и контроля знаний"), subtitleFont, kMaroon);
    subtitle->addWidget(firstSubtitleLabel);
    subtitle->addWidget(secondSubtitleLabel);
    layout->addWidget(subtitleFrame, 1);

    workshopLabel = form::captionPanel(column, QLatin1StringView("Panel17"), QStringLiteral("для Химического цеха"));
    workshopLabel->setFont(form::font(QStringLiteral("Arial"), 24, form::Bold | form::Italic));
    form::setTextColour(workshopLabel, QColor(0, 100, 0));
    layout->addWidget(workshopLabel, 1);
    return column;
}

QWidget *TitleWindow::createBottomBar()
{
    QFrame *bar = form::panel(this);
    // Fixed at 69 pixels, which leaves room for the 44-pixel buttons and the 36-pixel reload
    // picture.
    bar->setFixedHeight(69);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);

    reloadCaptionsPicture = PictureBox::forArtwork(bar, QLatin1StringView("Image2"), u"reload", QSize(52, 36));
    reloadCaptionsPicture->setToolTip(QStringLiteral("Обновить надписи из файла l.txt"));
    QFrame *reloadFrame = panelAround(bar, QLatin1StringView("Panel13"), reloadCaptionsPicture, false);
    layout->addWidget(reloadFrame);
    // The stretch pushes the start and exit buttons to the right edge and leaves the reload
    // picture on the left, with a 24-pixel gap between the two buttons.
    layout->addStretch(1);

    startButton = toolButton(bar, QLatin1StringView("SpeedButton1"), QStringLiteral("Начало"),
                             QStringLiteral("Поехали !.."), u"start");
    exitButton = toolButton(bar, QLatin1StringView("SpeedButton2"), QStringLiteral("Выйти"),
                            QStringLiteral("До свидания..."), u"exit");
    layout->addWidget(startButton);
    layout->addSpacing(24);
    layout->addWidget(exitButton);
    return bar;
}

void TitleWindow::createStatusBar()
{
    // Panels are added left to right at widths 310, 125, 75 and 60; the fourth has no text.
    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(310, Qt::AlignLeft, QStringLiteral("АОС ХЦ: обучение и контроль знаний"));
    statusPanels->addPanel(125, Qt::AlignLeft, QStringLiteral("тел. 2-15-40"));
    statusPanels->addPanel(75, Qt::AlignLeft, QStringLiteral("ТЭЦ, 2000"));
    statusPanels->addPanel(60);
}

void TitleWindow::showDateAndTime()
{
    // Sets both labels from clockformat. It runs once, at start, while updateClock refreshes only
    // the time.
    clockLabel->setText(clockformat::currentLongTime());
    dateLabel->setText(clockformat::currentShortDate());
}

void TitleWindow::updateClock()
{
    clockLabel->setText(clockformat::currentLongTime());
}

void TitleWindow::openMainMenu()
{
    {
        // The menu lives on the stack, so it is destroyed as this block ends, before close() below
        // ends the application.
        MainMenuWindow menu(this);
        showModal(&menu);
    }
    // Leaving the main menu leaves the system.
    close();
}

void TitleWindow::closeWindow()
{
    close();
}

void TitleWindow::reloadCaptions()
{
    // Opening reads the whole file, so a missing file changes no caption.
    TextReader file(QStringLiteral("l.txt"));
    titleLabel->setText(file.readLine());
    file.skipLines(2);
    startButton->setText(file.readLine());
    exitButton->setText(file.readLine());
    file.skipLines(1);
    secondSubtitleLabel->setText(file.readLine());
    safetyRulesLabel->setText(file.readLine());
    operatingRulesLabel->setText(file.readLine());
    firstSubtitleLabel->setText(file.readLine());
}

void TitleWindow::showGeneralHelp()
{
    // The help window is a stack object shown modally, so it is destroyed when this method
    // returns.
    GeneralHelpWindow help(this);
    showModal(&help);
}

void TitleWindow::showReference()
{
    ReferenceWindow reference(this);
    showModal(&reference);
}

void TitleWindow::showAbout()
{
    AboutWindow about(this);
    showModal(&about);
}

void TitleWindow::closeEvent(QCloseEvent *event)
{
    // The title window is the main window: closing it ends the application.
    event->accept();
    // The event is accepted first so the close goes ahead, and then the application is told to
    // end.
    interaction().endApplication();
}

bool TitleWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only releases on makerLabel are handled; everything else goes straight to the base filter.
    if (watched == makerLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release is delivered to the label that saw the press even if the pointer has since
        // moved off it. The position check therefore opens the about window only when the release
        // lands on the label, as a button click would; a right click, or a drag off the label,
        // opens nothing.
        if (mouse->button() == Qt::LeftButton && makerLabel->rect().contains(mouse->position().toPoint()))
            showAbout();
    }
    // The base result is returned even after showAbout, so the release still reaches the label.
    return QWidget::eventFilter(watched, event);
}

} // namespace aos
