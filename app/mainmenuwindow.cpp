/*
 * Builds the main menu dialog: a menu bar, a title band, a column of three mode pictures beside a
 * scheme picture, a band of ripple shapes holding the exit button, and a status bar whose date and
 * time a one-second timer refreshes. Every entry, from the menu or a picture, first refuses while
 * an exam session is in progress, leaving the window open. It then checks the process-wide mode
 * locks; a lock refusal shows a message and closes the window. Entries that pass open start-up
 * windows by name, non-modally, while reference and help run modally. The editor is a separate
 * top-level window, kept to one at a time.
 */
#include "app/mainmenuwindow.h"

#include "app/modelocks.h"
#include "editor/bankeditorwindow.h"
#include "editor/editorpasswordwindow.h"
#include "exam/examlock.h"
#include "exam/session.h"
#include "help/mainmenuhelpwindow.h"
#include "help/referencewindow.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/picturebox.h"
#include "widgets/shape.h"
#include "widgets/statuspanels.h"
#include "widgets/windowregistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

using form::menuAction;
using form::named;

namespace {

// Background of the whole window.
const QColor kDarkGreen(0, 64, 0);
// Fill of the rectangle behind the title text.
const QColor kLightYellow(255, 255, 192);

} // namespace

MainMenuWindow::MainMenuWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Tukraine_dialog"));
    setWindowTitle(QStringLiteral("2000 — Главное меню"));
    form::setDesignedSize(this, 808, 576);
    // Places the window at the top-left corner, 4 pixels past the screen edge on each side.
    move(-4, -4);
    form::setBackground(this, kDarkGreen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The five actions exist once this returns, which the connects below rely on; the bar that
    // shows them is built later by the callback given to addMenuBarWhenPolished.
    createMenu(layout);
    layout->addWidget(createTopBand());
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(createModeColumn());
    // The mode column keeps its fixed width of 315, and the scheme picture takes the rest of the
    // row (stretch 1), centred.
    schemePicture = PictureBox::forArtwork(this, QLatin1StringView("Image1"), u"scheme", QSize(478, 325));
    middle->addWidget(schemePicture, 1, Qt::AlignCenter);
    layout->addLayout(middle, 1);
    layout->addWidget(createBottomBand());
    // statusPanels is only set inside createStatusBar, so this call must come before it is added
    // to the layout and before updateClock writes to it.
    createStatusBar();
    layout->addWidget(statusPanels);

    // Made hidden; nothing in this file shows it or writes to it.
    blankLabel = named(new QLabel(this), QLatin1StringView("Label1"));
    blankLabel->hide();

    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &MainMenuWindow::updateClock));
    clockTimer->start();
    // One direct call fills the date and time at once instead of a second later at the first tick.
    updateClock();

    // Every connect below uses members set by the create functions above, so they must stay after
    // them.
    connect(trainingAction, &QAction::triggered, this, reporting(this, &MainMenuWindow::openTrainingFromMenu));
    connect(knowledgeControlAction, &QAction::triggered, this,
            reporting(this, &MainMenuWindow::openKnowledgeControlFromMenu));
    connect(resultsAction, &QAction::triggered, this, reporting(this, &MainMenuWindow::openResultsFromMenu));
    connect(referenceAction, &QAction::triggered, this, reporting(this, &MainMenuWindow::showReference));
    connect(editorAction, &QAction::triggered, this, reporting(this, &MainMenuWindow::openEditorFromMenu));
    connect(trainingPicture, &PictureBox::clicked, this, reporting(this, &MainMenuWindow::openTrainingFromPicture));
    connect(knowledgeControlPicture, &PictureBox::clicked, this,
            reporting(this, &MainMenuWindow::openKnowledgeControlFromPicture));
    connect(resultsPicture, &PictureBox::clicked, this, reporting(this, &MainMenuWindow::openResultsFromPicture));
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &MainMenuWindow::showHelp));
    connect(exitButton, &QToolButton::clicked, this, reporting(this, &MainMenuWindow::closeWindow));

    // Focus goes to the status bar, which accepts it (StrongFocus is set in createStatusBar),
    // rather than to a button.
    statusPanels->setFocus();
}

QString MainMenuWindow::refusalText()
{
    return QStringLiteral("Извините. Системная ошибка памяти. Для входа в Контроль знаний, "
                          "ВЫЙДИТЕ из системы АОС и Войдите наново...");
}

QString MainMenuWindow::examUnderWayText(const QString &examinee)
{
    return QStringLiteral("Идёт экзамен: %1. Обучение, контроль знаний, результаты и редактор вопросов "
                          "закрыты до его окончания.")
        .arg(examinee);
}

// Refuses only when a current session exists and is in progress; with no session, or one that has
// ended, the entry goes on to the mode locks. Unlike refuseEntry, it does not close the window.
bool MainMenuWindow::refusedForExam()
{
    const exam::Session *session = exam::Session::current();
    if (!session || !session->inProgress())
        return false;
    // The menu stays: closing it would end the run under the exam.
    interaction().showMessage(examUnderWayText(session->examineeName()));
    return true;
}

// The actions get their object names now. The callback puts training, knowledge control and the
// editor under the mode submenu N1, and puts results and reference straight on the bar.
void MainMenuWindow::createMenu(QLayout *layout)
{
    trainingAction = menuAction(this, QStringLiteral("Обучение"), QLatin1StringView("N4"));
    knowledgeControlAction = menuAction(this, QStringLiteral("Контроль знаний"), QLatin1StringView("N6"));
    editorAction = menuAction(this, QStringLiteral("Редактор вопросов"), QLatin1StringView("N7"));
    resultsAction = menuAction(this, QStringLiteral("Результаты"), QLatin1StringView("N2"));
    referenceAction = menuAction(this, QStringLiteral("Справка"), QLatin1StringView("N3"));
    form::addMenuBarWhenPolished(this, layout, QLatin1StringView("MainMenu1"), [this](QMenuBar *bar) {
        form::setBackground(bar, form::dialogColour());
        QMenu *modeMenu = named(bar->addMenu(QStringLiteral("Режим работи")), QLatin1StringView("N1"));
        modeMenu->addActions({trainingAction, knowledgeControlAction, editorAction});
        bar->addActions({resultsAction, referenceAction});
    });
}

QWidget *MainMenuWindow::createTopBand()
{
    auto *band = new QWidget(this);
    // The children of this band are placed by absolute geometry inside the 49-pixel height, not by
    // a layout.
    band->setFixedHeight(49);
    titleBackgroundShape = named(new Shape(Shape::Rectangle, kLightYellow, band), QLatin1StringView("Shape2"));
    titleBackgroundShape->setGeometry(4, 6, 640, 37);

    dropPicture = PictureBox::forArtwork(band, QLatin1StringView("Image2"), u"drop", QSize(35, 33));
    dropPicture->move(12, 8);
    titleLabel = named(new QLabel(QStringLiteral("Компьютерная обучающая программа"), band),
                       QLatin1StringView("Label4"));
    titleLabel->setFont(form::font(QStringLiteral("Arial"), 24, form::Bold | form::Italic));
    form::setTextColour(titleLabel, QColor(0, 0, 128));
    titleLabel->setGeometry(60, 6, 580, 37);
    titleLabel->setAlignment(Qt::AlignCenter);

    helpButton = named(new QPushButton(artwork::glyph(u"help"), QStringLiteral("Помощь"), band),
                       QLatin1StringView("BitBtn4"));
    helpButton->setToolTip(QStringLiteral("Спрака о том как работают кпоки выбора..."));
    helpButton->setFont(form::font(QStringLiteral("Arial"), 14, form::Bold));
    helpButton->setGeometry(660, 8, 120, 33);
    // Without this, a QPushButton in a QDialog may become the default button, and Enter would open
    // the help.
    helpButton->setAutoDefault(false);
    return band;
}

QWidget *MainMenuWindow::createModeColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(315);
    auto *columnLayout = new QVBoxLayout(column);
    QFrame *modeFrame = form::panel(column, QLatin1StringView("Panel4"));
    form::setBackground(modeFrame, QColor(0, 96, 0));
    auto *layout = new QVBoxLayout(modeFrame);
    layout->setSpacing(24);
    layout->setContentsMargins(16, 24, 16, 24);
    trainingPicture = PictureBox::forArtwork(modeFrame, QLatin1StringView("Image3"), u"mode_training", QSize(273, 60));
    knowledgeControlPicture = PictureBox::forArtwork(modeFrame, QLatin1StringView("Image4"), u"mode_control",
                                                     QSize(273, 60));
    resultsPicture = PictureBox::forArtwork(modeFrame, QLatin1StringView("Image5"), u"mode_results", QSize(273, 60));
    // The three mode pictures share the hand cursor and are stacked 24 pixels apart, inside
    // margins of 16 at the sides and 24 at the top and bottom.
    for (PictureBox *button : {trainingPicture, knowledgeControlPicture, resultsPicture}) {
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    columnLayout->addWidget(modeFrame, 0, Qt::AlignCenter);
    return column;
}

QWidget *MainMenuWindow::createBottomBand()
{
    QFrame *ripplesFrame = form::panel(this, QLatin1StringView("Panel1"));
    ripplesFrame->setFixedHeight(117);
    // Nine ellipses and circles in blue and yellow, like ripples on water.
    struct Ripple
    {
        int x, y, w, h;
        bool circle;
        bool blue;
    };
    // Each entry gives x, y, width and height inside ripplesFrame, then circle or ellipse, then
    // blue (0, 0, 255) or yellow (255, 255, 0).
    static constexpr Ripple ripples[] = {
        {20, 20, 120, 70, false, true},  {60, 38, 40, 40, true, false},  {160, 30, 90, 55, false, false},
        {270, 14, 80, 80, true, true},   {292, 36, 36, 36, true, false}, {370, 26, 130, 60, false, true},
        {410, 42, 50, 28, false, false}, {520, 18, 74, 74, true, false}, {540, 38, 34, 34, true, true},
    };
    // Counting from 12 gives the nine shapes the names Shape12 to Shape20.
    int number = 12;
    for (const Ripple &ripple : ripples) {
        const QColor colour = ripple.blue ? QColor(0, 0, 255) : QColor(255, 255, 0);
        auto *shape = new Shape(ripple.circle ? Shape::Circle : Shape::Ellipse, colour, ripplesFrame);
        shape->setObjectName(QStringLiteral("Shape%1").arg(number++));
        shape->setGeometry(ripple.x, ripple.y, ripple.w, ripple.h);
    }

    exitButton = named(new QToolButton(ripplesFrame), QLatin1StringView("SpeedButton2"));
    exitButton->setText(QStringLiteral("Выйти"));
    exitButton->setToolTip(QStringLiteral("Назад..."));
    exitButton->setIcon(artwork::glyph(u"exit"));
    exitButton->setIconSize(QSize(24, 24));
    exitButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exitButton->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    // x = 630 puts the button clear of the last ripple, which ends at 520 + 74 = 594.
    exitButton->setGeometry(630, 36, 140, 44);
    return ripplesFrame;
}

void MainMenuWindow::createStatusBar()
{
    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    form::setBackground(statusPanels, form::dialogColour());
    statusPanels->setFocusPolicy(Qt::StrongFocus);
    // Panels are numbered 0 to 6 in the order added: 3 and 5 are the empty ones after the date and
    // time captions, which updateClock writes. Adding a panel before them shifts those indices.
    statusPanels->addPanel(110, Qt::AlignLeft, QStringLiteral("АСУ ТП ТЭЦ"));
    statusPanels->addPanel(140, Qt::AlignLeft, QStringLiteral("aos@aos-hc.example"));
    statusPanels->addPanel(50, Qt::AlignRight, QStringLiteral("Дата:"));
    statusPanels->addPanel(70);
    statusPanels->addPanel(60, Qt::AlignRight, QStringLiteral("Время:"));
    statusPanels->addPanel(70);
    statusPanels->addPanel(150, Qt::AlignLeft, QStringLiteral("http://aos-hc.example"));
}

// Sets only menuLock. For example, after training from the menu, knowledge control from the menu
// and the results are refused, but knowledge control from its picture still opens.
void MainMenuWindow::openTrainingFromMenu()
{
    if (refusedForExam())
        return;
    modeLocks().menuLock = true;
    showTraining();
}

void MainMenuWindow::openTrainingFromPicture()
{
    if (refusedForExam())
        return;
    // Sets only pictureLock, so after this only knowledge control from its picture is refused.
    modeLocks().pictureLock = true;
    showTraining();
}

void MainMenuWindow::openKnowledgeControlFromMenu()
{
    if (refusedForExam())
        return;
    // refuseEntry returns void, so this both refuses and ends the handler.
    if (modeLocks().menuLock)
        return refuseEntry();
    showKnowledgeControl();
}

void MainMenuWindow::openKnowledgeControlFromPicture()
{
    if (refusedForExam())
        return;
    if (modeLocks().pictureLock)
        return refuseEntry();
    showKnowledgeControl();
}

// Order of checks: exam in progress, then menuLock, then another run's exam, and only then is
// menuLock set. An entry refused at any of these steps leaves the lock as it was.
void MainMenuWindow::openResultsFromMenu()
{
    if (refusedForExam())
        return;
    if (modeLocks().menuLock)
        return refuseEntry();
    // Refused while another run holds an exam here, before the mode is taken.
    examlock::ensureNoOtherExam();
    // After this, a second entry to the results and knowledge control from the menu are both
    // refused.
    modeLocks().menuLock = true;
    showResults();
}

void MainMenuWindow::openResultsFromPicture()
{
    // The picture takes the menu's path: it checks and sets menuLock, not pictureLock.
    openResultsFromMenu();
}

void MainMenuWindow::showReference()
{
    // Lives on the stack and is destroyed when showModal returns.
    ReferenceWindow reference(this);
    showModal(&reference);
}

void MainMenuWindow::openEditorFromMenu()
{
    if (refusedForExam())
        return;
    // m_editor turns null once the editor, deleted on close, is gone, so a later call asks for the
    // access code again and opens a new editor.
    if (m_editor) {
        m_editor->raise();
        m_editor->activateWindow();
        return;
    }
    EditorPasswordWindow password(this);
    bool accepted = false;
    // accepted stays false when the password window is rejected or closed; the lambda can only run
    // during showModal, while the local it captures still exists.
    connect(&password, &EditorPasswordWindow::accepted, this, [&accepted] { accepted = true; });
    showModal(&password);
    if (!accepted)
        return;
    // Parented to the menu but shown as its own top-level window through the Qt::Window flag; if
    // still open, it is deleted along with the menu.
    auto *editor = new editor::BankEditorWindow(this);
    editor->setWindowFlag(Qt::Window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor = editor;
    editor->show();
}

void MainMenuWindow::showHelp()
{
    MainMenuHelpWindow help(this);
    showModal(&help);
}

void MainMenuWindow::closeWindow()
{
    close();
}

void MainMenuWindow::updateClock()
{
    // Index 5 is the panel after the time caption and index 3 the panel after the date caption.
    statusPanels->setPanelText(5, clockformat::currentLongTime());
    statusPanels->setPanelText(3, clockformat::currentShortDate());
}

void MainMenuWindow::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Esc does not leave it (leaving it ends the run).
    if (event->key() == Qt::Key_Escape) {
        // Not handing Esc to QDialog::keyPressEvent keeps QDialog from calling reject() and
        // closing the window.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainMenuWindow::refuseEntry()
{
    interaction().showMessage(refusalText());
    // Once confirmed, the window closes; the title window, waiting for it, then ends the run.
    close();
}

void MainMenuWindow::showTraining()
{
    // Opens, by its registry name, a window built at start-up rather than a new instance.
    windows::showNonModal(u"TForm7");
}

void MainMenuWindow::showKnowledgeControl()
{
    // Another computer's lock is left to the access code window, which may take it over.
    examlock::ensureNoOtherExam(examlock::Reach::ThisComputer);
    windows::showNonModal(u"TPasswordDlg");
}

void MainMenuWindow::showResults()
{
    windows::showNonModal(u"TPasswordDlg1");
}

} // namespace aos
