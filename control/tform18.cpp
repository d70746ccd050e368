/*
 * Builds the rule set window: two start buttons, one for the safety rules and one for the
 * category's operating rules, each with its own question count field, plus help, exit and a status
 * bar clock. A start prepares a TForm19, loads the category's staff list into it, decides how many
 * questions to draw from the bank, draws them and writes the exam question file, then shows
 * TForm19 modally and closes. setCategoryKey() must be called before a start, because the
 * operating rules and the staff list file both depend on the key.
 */
#include "control/tform18.h"

#include "app/formkit.h"
#include "app/modal.h"
#include "app/statuspanels.h"
#include "bank/questionbank.h"
#include "control/examfiles.h"
#include "control/questiondraw.h"
#include "control/staffcategory.h"
#include "control/tform19.h"
#include "control/windowparts.h"
#include "help/tform9.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using aos::form::named;

namespace {

QLineEdit *countField(QWidget *parent, QLatin1StringView name)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setToolTip(QStringLiteral("Ввод числа вопросов"));
    field->setFont(aos::form::font(QStringLiteral("Arial"), 16, aos::form::Bold));
    field->setMaximumWidth(80);
    return field;
}

} // namespace

TForm18::TForm18(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(QStringLiteral("2000"));
    Label1 = aos::controlparts::heading(this, QLatin1StringView("Label1"), QStringLiteral("Контроль знаний"));

    BitBtn1 = aos::controlparts::button(this, QLatin1StringView("BitBtn1"),
                                        QStringLiteral("         Правила техники безопасности"),
                                        QStringLiteral("Запуск Контроля знаний"), u"start");
    BitBtn2 = aos::controlparts::button(this, QLatin1StringView("BitBtn2"),
                                        QStringLiteral("Правила технической эксплуатации"),
                                        QStringLiteral("Запуск Контроля знаний"), u"start");
    // Edit2 belongs to the safety rules and Edit1 to the operating rules. The grid below places
    // each field beside its button.
    Edit2 = countField(this, QLatin1StringView("Edit2"));
    Edit1 = countField(this, QLatin1StringView("Edit1"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm18::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm18::BitBtn2Click);

    BitBtn3 = aos::controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("ПОМОЩЬ"),
                                        QStringLiteral("Информация о возможностях в данного окна"), u"help");
    BitBtn7 = aos::controlparts::button(this, QLatin1StringView("BitBtn7"), QStringLiteral("ВЫХОД"),
                                        QStringLiteral("Не начинать экзамен - выйти..."), u"exit");
    connect(BitBtn3, &QPushButton::clicked, this, &TForm18::BitBtn3Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::close);

    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(250, Qt::AlignLeft, QStringLiteral("Выбор правил для контроля знаний"));
    StatusBar1->addPanel(180, Qt::AlignRight, QStringLiteral("Время:"));
    StatusBar1->addPanel(80);
    Timer1 = named(new QTimer(this), QLatin1StringView("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm18::Timer1Timer);
    Timer1->start(1000);
    // Called once directly so the clock shows before the first one-second tick.
    Timer1Timer();

    auto *grid = new QGridLayout;
    auto *countHeading = named(new QLabel(QStringLiteral("К-во вопросов"), this), QLatin1StringView("Label2"));
    countHeading->setFont(aos::form::font(QStringLiteral("Arial"), 14, aos::form::Bold));
    grid->addWidget(countHeading, 0, 1);
    grid->addWidget(BitBtn1, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(BitBtn2, 2, 0);
    grid->addWidget(Edit1, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    auto *lower = new QHBoxLayout;
    lower->addWidget(BitBtn3);
    lower->addStretch();
    lower->addWidget(BitBtn7);
    layout->addLayout(lower);
    layout->addStretch();
    layout->addWidget(StatusBar1);
    resize(560, 300);
}

void TForm18::BitBtn1Click()
{
    // The safety rules do not depend on the category key.
    start(aos::safetyRules(), Edit2);
}

void TForm18::BitBtn2Click()
{
    start(aos::operatingRules(m_categoryKey), Edit1);
}

void TForm18::BitBtn3Click()
{
    const std::unique_ptr<TForm9> help(new TForm9(this));
    aos::showModal(help.get());
}

void TForm18::Timer1Timer()
{
    // Panel 2 is the third panel, the 80-wide one added without text.
    StatusBar1->setPanelText(2, aos::clockformat::currentLongTime());
}

void TForm18::start(const aos::RuleSet &ruleSet, QLineEdit *countField)
{
    using namespace aos;

    // A missing staff list or bank abandons the start here, before anything is drawn or
    // written; the examinee data window is then never shown.
    const std::unique_ptr<TForm19> examinee(new TForm19(this));
    // The exam data is set before the staff list, so the window knows its category and rules
    // whatever follows.
    examinee->setExam(ruleSet, m_categoryKey);
    examinee->showStaff(examfiles::loadStaffList(examfiles::staffListFile(QString(m_categoryKey))));

    // The bank is opened once just to count its questions; that count bounds the draw.
    const qint64 bankSize = QuestionBank(ruleSet.bankFile).count();
    const QuestionCount decided = questionCount(countField->text(), bankSize);
    // When no usable count was typed, the user is told that 3 questions are used, and the field
    // shows 3 until the drawn count replaces it.
    if (decided.defaulted) {
        interaction().showMessage(QStringLiteral("Вы не ввели количество вопросов - ввожу 3 вопроса..."));
        countField->setText(QStringLiteral("3"));
    }
    // A fresh generator is made for each start.
    QRandomGenerator random = clockSeededGenerator();
    const QList<qint64> drawn = drawQuestions(bankSize, decided.count, random);

    // The message, the examinee window and the field all use the number of questions actually
    // drawn, not the number asked for.
    const QString count = QString::number(drawn.size());
    interaction().showMessage(u"Будет задано " + count + u" вопросов");
    examinee->setQuestionCount(drawn.size());
    countField->setText(count);
    // The question file is written before the examinee window opens, so it is ready once the exam
    // is continued from there.
    examfiles::createExamQuestions(ruleSet.bankFile, drawn);

    showModal(examinee.get());
    // This window closes only after the examinee window's modal run ends, and only if no step
    // above threw.
    close();
}
