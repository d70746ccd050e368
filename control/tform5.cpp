/*
 * Builds the exam's continue window and moves the exam forward from it. startExam and
 * answerHandedOver fill the hidden labels and the count field. The continue button opens the
 * question list window and fills it from the exam files, and the close button ends the
 * application. Two one-second timers run from construction: Timer1 refreshes the clock panel and
 * Timer2 watches the count together with the mark in Label14. A count of 1 with the mark set means
 * the last answer has come back, and Timer2 then ends the application.
 */
#include "control/tform5.h"

#include "app/artwork.h"
#include "app/formkit.h"
#include "app/statuspanels.h"
#include "app/windowset.h"
#include "bank/numbers.h"
#include "control/examfiles.h"
#include "control/staffcategory.h"
#include "control/windowparts.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "platform/textfile.h"
#include "training/tform2.h"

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
// Written into Label14 by answerHandedOver and compared by Timer2Timer, so both must use this one
// value.
const QString kHandedOver = QStringLiteral("a");

} // namespace

TForm5::TForm5(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("2000"));
    aos::form::setBackground(this, silver);

    Label1 = named(new QLabel(QStringLiteral("Контроль знаний"), this), QLatin1StringView("Label1"));
    QFont headingFont = aos::form::font(QStringLiteral("Arial"), 24, aos::form::Bold | aos::form::Italic);
    headingFont.setUnderline(true);
    Label1->setFont(headingFont);
    aos::form::setTextColour(Label1, QColor(255, 255, 0));
    Label1->setAlignment(Qt::AlignCenter);

    BitBtn1 = named(new QPushButton(QStringLiteral("Продолжить..."), this), QLatin1StringView("BitBtn1"));
    BitBtn1->setFont(aos::form::font(QStringLiteral("Arial"), 19, aos::form::Bold));
    aos::form::setTextColour(BitBtn1, QColor(128, 0, 0));
    BitBtn1->setFixedSize(343, 73);
    // As the default button, it is pressed by Enter.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);

    Label13 = named(new QLabel(this), QLatin1StringView("Label13"));
    Label13->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(Label13, QColor(128, 0, 0));

    // The style sheet selector matches this object name, so renaming the frame drops the box's
    // background and border.
    auto *countBox = named(new QFrame(this), QLatin1StringView("Shape1"));
    countBox->setFixedSize(139, 112);
    countBox->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(255,157,255); border: 2px solid rgb(128,128,0);"
                                           " border-radius: 14px; }"));
    const QFont countFont = aos::form::font(QStringLiteral("Times New Roman"), 19, aos::form::Bold);
    Label11 = named(new QLabel(QStringLiteral("Количество"), countBox), QLatin1StringView("Label11"));
    Label12 = named(new QLabel(QStringLiteral("вопросов"), countBox), QLatin1StringView("Label12"));
    // The count lives here as text; BitBtn1Click and Timer2Timer compare that text literally, so
    // "1" and "01" are not the same.
    Edit2 = named(new QLineEdit(countBox), QLatin1StringView("Edit2"));
    Edit2->setFixedSize(41, 29);
    Edit2->setFont(aos::form::font(QStringLiteral("Arial"), 16));
    Edit2->setStyleSheet(QStringLiteral("background: rgb(0,255,255); color: red;"));
    auto *countLayout = new QVBoxLayout(countBox);
    for (QLabel *label : {Label11, Label12}) {
        label->setFont(countFont);
        label->setAlignment(Qt::AlignCenter);
        countLayout->addWidget(label);
    }
    countLayout->addWidget(Edit2, 0, Qt::AlignCenter);

    SpeedButton1 = named(new QToolButton(this), QLatin1StringView("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("ЗАКРЫТЬ"));
    SpeedButton1->setIcon(aos::artwork::glyph(u"close"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    aos::form::setTextColour(SpeedButton1, QColor(255, 0, 0));
    SpeedButton1->setFixedSize(149, 49);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);

    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(150, Qt::AlignCenter, QStringLiteral("Химический цех"));
    StatusBar1->addPanel(350, Qt::AlignRight, QStringLiteral("Время:"));
    // This third panel, index 2, starts empty; Timer1Timer writes the time into it.
    StatusBar1->addPanel(80);

    // These labels stay hidden and only carry values between windows; showQuestionList passes
    // Label2 and position on to the question list.
    Label2 = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label2"), QStringLiteral("Label2"));
    Label5 = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label5"), QStringLiteral("Label5"));
    Label3 = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label3"), QStringLiteral("Label3"));
    Label8 = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label8"), QStringLiteral("Label8"));
    Label14 = aos::controlparts::hiddenLabel(this, QLatin1StringView("Label14"), QStringLiteral("Label14"));
    position = aos::controlparts::hiddenLabel(this, QLatin1StringView("position"), QStringLiteral("position"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(BitBtn1);
    left->addWidget(Label13);
    middle->addLayout(left);
    middle->addStretch();
    middle->addWidget(countBox);
    layout->addLayout(middle);
    layout->addStretch();
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    layout->addWidget(StatusBar1);
    setFixedSize(591, 325);

    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    Timer2 = named(new QTimer(this), QLatin1StringView("Timer2"));
    connect(Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm5::Timer2Timer);
    Timer1->start(1000);
    Timer2->start(1000);
    // Called once directly so that the clock panel shows the time at once rather than after the
    // first second.
    Timer1Timer();
}

QString TForm5::lastQuestionText()
{
    return QStringLiteral("Ответ на последний вопрос...");
}

void TForm5::startExam(const QString &name, qint64 questionCount, const aos::RuleSet &ruleSet)
{
    show();
    raise();
    Label2->setText(name);
    // With a single drawn question the count is "1", so BitBtn1Click shows the last-answer note.
    Edit2->setText(QString::number(questionCount));
    Label3->setText(ruleSet.bankFile);
    Label5->setText(ruleSet.name);
    Label8->setText(ruleSet.bankFile);
    // A new exam: nothing has been handed over yet, so a count of 1 still waits for its answer.
    Label14->setText(QStringLiteral("Label14"));
    // start restarts the one-second interval, also after an earlier stop.
    Timer2->start(1000);
}

void TForm5::answerHandedOver(const QString &name, const QString &title, qint64 remainingBefore)
{
    show();
    raise();
    Label2->setText(name);
    Label5->setText(title);
    // The count before removal: 2 leaves one question, so Timer2Timer shows the last-answer note.
    // 1 leaves none, and with Label14 now set, Timer2Timer ends the application on its next tick.
    Edit2->setText(QString::number(remainingBefore));
    Label14->setText(kHandedOver);
}

void TForm5::BitBtn1Click()
{
    // A count of exactly 1 when continuing means the next answer is the last, as after startExam
    // with one drawn question.
    if (Edit2->text() == u"1")
        Label13->setText(lastQuestionText());
    // Only a count above zero opens the question list; either way this window hides.
    if (aos::toNumber(Edit2->text()) > 0)
        showQuestionList();
    hide();
}

void TForm5::showQuestionList()
{
    // Without a question list window nothing is shown or filled, and this window stays visible
    // until BitBtn1Click hides it.
    auto *list = aos::windows::instance<TForm2>();
    if (!list)
        return;
    list->show();
    list->raise();
    // The list is put into exam mode and given the examinee's name from Label2 before its rows are
    // filled.
    list->Label15->setText(TForm2::examMode());
    list->Label6->setText(Label2->text());
    list->position->setText(position->text());
    // The rows are emptied first: a missing file stops the refilling, not the emptying.
    list->fillQuestions(QStringList(), TForm2::RowNumbers::Unnumbered);

    // The list's Edit1 gets the first line of the examinee file.
    list->Edit1->setText(aos::TextReader(QString(aos::examfiles::kExamineeFile)).readLine());
    // The remaining questions come from the exam question file and are listed unnumbered.
    const aos::QuestionBank::Listing remaining = aos::examfiles::examQuestions().questionTexts();
    list->fillQuestions(remaining.texts, TForm2::RowNumbers::Unnumbered);
    hide();
}

void TForm5::SpeedButton1Click()
{
    // Both windows are hidden before the application is asked to end.
    hide();
    if (auto *list = aos::windows::instance<TForm2>())
        list->hide();
    aos::interaction().endApplication();
}

void TForm5::Timer1Timer()
{
    StatusBar1->setPanelText(2, aos::clockformat::currentLongTime());
}

void TForm5::Timer2Timer()
{
    // Example: answerHandedOver with remainingBefore 1 sets the count to "1" and Label14 to the
    // mark, and the next tick stops Timer2 and ends the application. After startExam the count can
    // also be 1, but Label14 then lacks the mark, so nothing ends.
    if (Edit2->text() == u"1" && Label14->text() == kHandedOver) {
        // The last answer has been handed over: the exam is over.
        Timer2->stop();
        aos::interaction().endApplication();
        return;
    }
    // A count of "2" after a hand-over leaves one question, so the note that the next answer is
    // the last is set again on each tick.
    if (Edit2->text() == u"2")
        Label13->setText(lastQuestionText());
}
