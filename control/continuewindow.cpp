#include "control/continuewindow.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/statuspanels.h"
#include "app/windowset.h"
#include "bank/numbers.h"
#include "control/examarchiving.h"
#include "control/examfiles.h"
#include "control/staffcategory.h"
#include "control/windowparts.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "platform/textfile.h"
#include "training/questionlistwindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using aos::form::named;

namespace {

const QColor silver(192, 192, 192);
const QString kHandedOver = QStringLiteral("a");

} // namespace

ContinueWindow::ContinueWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("2000"));
    aos::form::setBackground(this, silver);

    headingLabel = named(new QLabel(QStringLiteral("Контроль знаний"), this), QLatin1StringView("Label1"));
    QFont headingFont = aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic);
    headingFont.setUnderline(true);
    headingLabel->setFont(headingFont);
    aos::form::setTextColour(headingLabel, QColor(255, 255, 0));
    headingLabel->setAlignment(Qt::AlignCenter);

    continueButton = named(new QPushButton(QStringLiteral("Продолжить..."), this), QLatin1StringView("BitBtn1"));
    continueButton->setFont(aos::form::font(QStringLiteral("Arial"), 19, aos::form::Bold));
    aos::form::setTextColour(continueButton, QColor(128, 0, 0));
    continueButton->setFixedSize(343, 73);
    continueButton->setDefault(true);
    connect(continueButton, &QPushButton::clicked, this, aos::reporting(this, &ContinueWindow::continueExam));

    lastQuestionLabel = named(new QLabel(this), QLatin1StringView("Label13"));
    lastQuestionLabel->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(lastQuestionLabel, QColor(128, 0, 0));

    auto *countBox = named(new QFrame(this), QLatin1StringView("Shape1"));
    countBox->setFixedSize(139, 112);
    countBox->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(255,157,255); border: 2px solid rgb(128,128,0);"
                                           " border-radius: 14px; }"));
    const QFont countFont = aos::form::font(QStringLiteral("Times New Roman"), 19, aos::form::Bold);
    countTitleLabel = named(new QLabel(QStringLiteral("Количество"), countBox), QLatin1StringView("Label11"));
    countUnitLabel = named(new QLabel(QStringLiteral("вопросов"), countBox), QLatin1StringView("Label12"));
    questionCountEdit = named(new QLineEdit(countBox), QLatin1StringView("Edit2"));
    questionCountEdit->setFixedSize(41, 29);
    aos::form::setFontWhenPolished(questionCountEdit, aos::form::font(QStringLiteral("Arial"), 16));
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
    closeButton->setIcon(aos::artwork::glyph(u"close"));
    closeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    closeButton->setAutoRaise(true);
    closeButton->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(closeButton, QColor(255, 0, 0));
    closeButton->setFixedSize(149, 49);
    connect(closeButton, &QToolButton::clicked, this, aos::reporting(this, &ContinueWindow::endExam));

    statusPanels = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(150, Qt::AlignCenter, QStringLiteral("Химический цех"));
    statusPanels->addPanel(300, Qt::AlignRight, QStringLiteral("Время:"));
    statusPanels->addPanel(80);

    examineeNameLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label2"), QStringLiteral("Label2"));
    ruleSetTitleLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label5"), QStringLiteral("Label5"));
    bankFileLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label3"), QStringLiteral("Label3"));
    bankFileCopyLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label8"), QStringLiteral("Label8"));
    handedOverLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label14"), QStringLiteral("Label14"));
    emptiedPlaceLabel = aos::controlparts::hiddenLabel(this, QLatin1StringView("position"), QStringLiteral("position"));

    archiving = new aos::ExamArchiving(this);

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
    connect(clockTimer, &QTimer::timeout, this, aos::reporting(this, &ContinueWindow::updateClock));
    connect(progressTimer, &QTimer::timeout, this, aos::reporting(this, &ContinueWindow::checkProgress));
    clockTimer->start(1000);
    progressTimer->start(1000);
    updateClock();
}

QString ContinueWindow::lastQuestionText()
{
    return QStringLiteral("Ответ на последний вопрос...");
}

void ContinueWindow::startExam(const QString &name, qint64 questionCount, const aos::RuleSet &ruleSet)
{
    show();
    raise();
    examineeNameLabel->setText(name);
    questionCountEdit->setText(QString::number(questionCount));
    bankFileLabel->setText(ruleSet.bankFile);
    ruleSetTitleLabel->setText(ruleSet.name);
    bankFileCopyLabel->setText(ruleSet.bankFile);
    // A new exam: nothing has been handed over yet, so a count of 1 still waits for its answer.
    handedOverLabel->setText(QStringLiteral("Label14"));
    progressTimer->start(1000);
}

void ContinueWindow::answerHandedOver(const QString &name, const QString &title, qint64 remainingBefore)
{
    // The list, showing the question just answered, stays out of the way until
    // "Продолжить..." refills it.
    if (auto *list = aos::windows::instance<QuestionListWindow>())
        list->hide();
    show();
    raise();
    examineeNameLabel->setText(name);
    ruleSetTitleLabel->setText(title);
    questionCountEdit->setText(QString::number(remainingBefore));
    handedOverLabel->setText(kHandedOver);
}

void ContinueWindow::continueExam()
{
    if (questionCountEdit->text() == u"1")
        lastQuestionLabel->setText(lastQuestionText());
    if (aos::toNumber(questionCountEdit->text()) > 0)
        showQuestionList();
    hide();
}

void ContinueWindow::showQuestionList()
{
    auto *list = aos::windows::instance<QuestionListWindow>();
    if (!list)
        return;
    list->show();
    list->raise();
    list->modeLabel->setText(QuestionListWindow::examMode());
    list->examineeNameLabel->setText(examineeNameLabel->text());
    list->emptiedPlaceLabel->setText(emptiedPlaceLabel->text());
    // The rows are emptied first: a missing file stops the refilling, not the emptying.
    list->fillQuestions(QStringList(), QuestionListWindow::RowNumbers::Unnumbered);

    aos::form::showName(list->examineeNameEdit, aos::TextReader(QString(aos::examfiles::kExamineeFile)).readLine());
    const aos::QuestionBank::Listing remaining = aos::examfiles::examQuestions().questionTexts();
    list->fillQuestions(remaining.texts, QuestionListWindow::RowNumbers::Unnumbered);
    hide();
}

void ContinueWindow::endExam()
{
    hide();
    if (auto *list = aos::windows::instance<QuestionListWindow>())
        list->hide();
    aos::interaction().endApplication();
}

void ContinueWindow::updateClock()
{
    statusPanels->setPanelText(2, aos::clockformat::currentLongTime());
}

void ContinueWindow::checkProgress()
{
    if (questionCountEdit->text() == u"1" && handedOverLabel->text() == kHandedOver) {
        // The last answer has been handed over: the exam is over.
        progressTimer->stop();
        aos::interaction().endApplication();
        return;
    }
    if (questionCountEdit->text() == u"2")
        lastQuestionLabel->setText(lastQuestionText());
}
