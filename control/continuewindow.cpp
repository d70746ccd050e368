/*
 * Runs the window shown between exam questions. The constructor builds the form and starts a
 * one-second clock timer and a one-second progress timer. It connects the current session's
 * progress signal to holding or releasing station input, and the question list's chosen question
 * to dispatchExamQuestion. startExam and answerHandedOver bring the window forward and copy
 * session values into hidden labels. continueExam leads on to the question list, refilled from the
 * exam question file. checkProgress, polled every second, ends the run with a message once the
 * last answer has been handed over.
 */
#include "control/continuewindow.h"

#include "control/examdispatch.h"
#include "control/examwindow.h"
#include "exam/examfiles.h"
#include "exam/session.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "training/questionlistwindow.h"
#include "widgets/artwork.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"
#include "widgets/windowregistry.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace aos {

using form::named;

namespace {

const QColor kSilver(192, 192, 192);
// The text handedOverLabel gets once the session reports an answer handed over.
const QString kHandedOver = QStringLiteral("a");

// Without a current session the count is 0. continueExam then shows no list, and checkProgress
// does nothing.
qint64 questionsLeft()
{
    const exam::Session *session = exam::Session::current();
    return session ? session->questionsLeft() : 0;
}

ExamWindow *shownExamWindow()
{
    // Returns the first visible ExamWindow among the top-level widgets, or null when none is
    // shown. The hold uses it to put the open question in front.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *examWindow = qobject_cast<ExamWindow *>(window); examWindow && examWindow->isVisible())
            return examWindow;
    }
    return nullptr;
}

} // namespace

ContinueWindow::ContinueWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("2000 — Контроль знаний"));
    form::setBackground(this, kSilver);

    headingLabel = named(new QLabel(QStringLiteral("Контроль знаний"), this), QLatin1StringView("Label1"));
    QFont headingFont = form::font(QStringLiteral("Arial"), 24, form::Bold | form::Italic);
    headingFont.setUnderline(true);
    headingLabel->setFont(headingFont);
    form::setTextColour(headingLabel, QColor(255, 255, 0));
    headingLabel->setAlignment(Qt::AlignCenter);

    continueButton = named(new QPushButton(QStringLiteral("Продолжить..."), this), QLatin1StringView("BitBtn1"));
    continueButton->setFont(form::font(QStringLiteral("Arial"), 19, form::Bold));
    form::setTextColour(continueButton, QColor(128, 0, 0));
    continueButton->setFixedSize(343, 73);
    continueButton->setDefault(true);
    connect(continueButton, &QPushButton::clicked, this, reporting(this, &ContinueWindow::continueExam));

    lastQuestionLabel = named(new QLabel(this), QLatin1StringView("Label13"));
    lastQuestionLabel->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(lastQuestionLabel, QColor(128, 0, 0));

    auto *countBox = named(new QFrame(this), QLatin1StringView("Shape1"));
    countBox->setFixedSize(139, 112);
    countBox->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(255,157,255); border: 2px solid rgb(128,128,0);"
                                           " border-radius: 14px; }"));
    const QFont countFont = form::font(QStringLiteral("Times New Roman"), 19, form::Bold);
    countTitleLabel = named(new QLabel(QStringLiteral("Количество"), countBox), QLatin1StringView("Label11"));
    countUnitLabel = named(new QLabel(QStringLiteral("вопросов"), countBox), QLatin1StringView("Label12"));
    questionCountEdit = named(new QLineEdit(countBox), QLatin1StringView("Edit2"));
    questionCountEdit->setFixedSize(41, 29);
    form::setFontWhenPolished(questionCountEdit, form::font(QStringLiteral("Arial"), 16));
    questionCountEdit->setStyleSheet(QStringLiteral("background: rgb(0,255,255); color: red;"));
    auto *countLayout = new QVBoxLayout(countBox);
    for (QLabel *label : {countTitleLabel, countUnitLabel}) {
        label->setFont(countFont);
        label->setAlignment(Qt::AlignCenter);
        countLayout->addWidget(label);
    }
    countLayout->addWidget(questionCountEdit, 0, Qt::AlignCenter);

    closeButton = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    closeButton->setText(QStringLiteral("ЗАКРЫТЬ"));
    closeButton->setIcon(artwork::glyph(u"close"));
    closeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    closeButton->setAutoRaise(true);
    closeButton->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(closeButton, QColor(255, 0, 0));
    closeButton->setFixedSize(149, 49);
    connect(closeButton, &QToolButton::clicked, this, reporting(this, &ContinueWindow::endExam));

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(150, Qt::AlignCenter, QStringLiteral("Химический цех"));
    statusPanels->addPanel(300, Qt::AlignRight, QStringLiteral("Время:"));
    statusPanels->addPanel(80);

    examineeNameLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label2"), QStringLiteral("Label2"));
    ruleSetTitleLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label5"), QStringLiteral("Label5"));
    bankFileLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label3"), QStringLiteral("Label3"));
    bankFileCopyLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label8"), QStringLiteral("Label8"));
    handedOverLabel = controlparts::hiddenLabel(this, QLatin1StringView("Label14"), QStringLiteral("Label14"));
    emptiedPlaceLabel = controlparts::hiddenLabel(this, QLatin1StringView("position"), QStringLiteral("position"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(continueButton);
    left->addWidget(lastQuestionLabel);
    middle->addLayout(left);
    middle->addStretch();
    middle->addWidget(countBox);
    layout->addLayout(middle);
    layout->addStretch();
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    layout->addWidget(statusPanels);
    setFixedSize(591, 325);

    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    progressTimer = named(new QTimer(this), QLatin1StringView("Timer2"));
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &ContinueWindow::updateClock));
    connect(progressTimer, &QTimer::timeout, this, reporting(this, &ContinueWindow::checkProgress));
    clockTimer->start(1000);
    progressTimer->start(1000);
    // Called once here so the time panel is filled at once rather than after the first tick.
    updateClock();

    // The exam in progress, registered or continued, holds the station until its last answer.
    if (exam::Session *session = exam::Session::current()) {
        // Only a session that is current when this window is built gets connected here.
        connect(session, &exam::Session::progressChanged, this,
                reporting([this](bool inProgress) { inProgress ? holdStation() : releaseInput(); }));
    }

    // The exam side of the question list: the list made before this window hands its chosen
    // question on to its exam window.
    if (auto *list = windows::instance<QuestionListWindow>()) {
        // Likewise, only a list registered before this window is built is connected. The list
        // pointer is captured once, not looked up again for each signal.
        connect(list, &QuestionListWindow::examQuestionChosen, this,
                reporting([list] { dispatchExamQuestion(*list); }));
    }
}

ContinueWindow::~ContinueWindow()
{
    // The hold asks this window which windows it admits.
    releaseInput();
}

void ContinueWindow::holdStation()
{
    // The first function decides which windows the hold admits: this window, the registered list
    // and any ExamWindow. The second picks the window to put in front, in this order: a visible
    // exam window, else the visible list, else this window if it is visible, else null.
    holdInput({[this](const QWidget *window) {
                   return window == this || window == windows::instance<QuestionListWindow>()
                          || qobject_cast<const ExamWindow *>(window);
               },
               [this]() -> QWidget * {
                   if (ExamWindow *question = shownExamWindow())
                       return question;
                   auto *list = windows::instance<QuestionListWindow>();
                   if (list && list->isVisible())
                       return list;
                   return isVisible() ? this : nullptr;
               }});
}

QString ContinueWindow::lastQuestionText()
{
    return QStringLiteral("Ответ на последний вопрос...");
}

QString ContinueWindow::examOverText(qint64 answers)
{
    return QStringLiteral("Экзамен окончен.\nДано ответов: %1.\n\nРезультаты сообщит экзаменатор. "
                          "После «OK» программа закроется.")
        .arg(answers);
}

void ContinueWindow::startExam()
{
    show();
    raise();
    activateWindow();
    showSession();
    // checkProgress stops this timer when the exam ends, so starting it here resumes polling.
    progressTimer->start(1000);
}

void ContinueWindow::answerHandedOver()
{
    // The list, showing the question just answered, stays out of the way until
    // "Продолжить..." refills it.
    if (auto *list = windows::instance<QuestionListWindow>())
        list->hide();
    show();
    raise();
    activateWindow();
    // Refreshes the count and the handed-over flag from the session.
    showSession();
}

void ContinueWindow::showSession()
{
    const exam::Session *session = exam::Session::current();
    if (!session)
        return;
    examineeNameLabel->setText(session->examineeName());
    ruleSetTitleLabel->setText(session->ruleSetTitle());
    bankFileLabel->setText(session->ruleSet().bankFile);
    bankFileCopyLabel->setText(session->ruleSet().bankFile);
    questionCountEdit->setText(QString::number(session->questionsLeft()));
    // Until an exam window has handed over, a count of 1 still waits for its answer.
    handedOverLabel->setText(session->answerHandedOver() ? kHandedOver : QStringLiteral("Label14"));
}

void ContinueWindow::continueExam()
{
    // For example, with 1 left the last-question note is set and the list is shown. With 0 left no
    // list is shown and the window only hides.
    const qint64 left = questionsLeft();
    if (left == 1)
        lastQuestionLabel->setText(lastQuestionText());
    if (left > 0)
        showQuestionList();
    hide();
}

void ContinueWindow::showQuestionList()
{
    auto *list = windows::instance<QuestionListWindow>();
    if (!list)
        return;
    list->show();
    list->raise();
    list->setMode(QuestionListWindow::Mode::Exam);
    const QString examinee = exam::Session::current()->examineeName();
    list->examineeNameLabel->setText(examinee);
    // The rows are emptied first: a missing file stops the refilling, not the emptying.
    list->fillQuestions(QStringList(), QuestionListWindow::RowNumbers::Unnumbered);

    form::showName(list->examineeNameEdit, examinee);
    // The rows are refilled with the texts of the questions remaining in the exam question file,
    // without row numbers.
    const QuestionBank::Listing remaining = examfiles::examQuestions().questionTexts();
    list->fillQuestions(remaining.texts, QuestionListWindow::RowNumbers::Unnumbered);
    hide();
}

void ContinueWindow::endExam()
{
    hide();
    if (auto *list = windows::instance<QuestionListWindow>())
        list->hide();
    // Ends the run however many questions are left, after both windows are hidden.
    interaction().endApplication();
}

void ContinueWindow::updateClock()
{
    statusPanels->setPanelText(2, clockformat::currentLongTime());
}

void ContinueWindow::checkProgress()
{
    const qint64 left = questionsLeft();
    const exam::Session *session = exam::Session::current();
    // left can only be 1 when a session exists, since questionsLeft returns 0 without one, so
    // session is not null here. With 1 left and no answer handed over yet, nothing happens and the
    // next tick checks again. With 1 left and the answer handed over, the timer is stopped first
    // so later ticks cannot repeat this. The answer count is then shown and the run ended.
    if (left == 1 && session->answerHandedOver()) {
        // The last answer has been handed over: the exam is over. The run ends once the
        // examinee has seen so, not while they still look for the next question.
        progressTimer->stop();
        interaction().showMessage(examOverText(session->answersGiven()));
        interaction().endApplication();
        return;
    }
    // At 2 left the note is set in advance, so it already shows the next time the window comes
    // forward.
    if (left == 2)
        lastQuestionLabel->setText(lastQuestionText());
}

} // namespace aos
