/*
 * Lets the instructor choose a rule set and how many questions to ask, then prepares and opens the
 * examinee data window. Starting draws the questions at random from the rule set's bank and writes
 * them to the exam question file, and only then shows the examinee window modally. The exam lock
 * taken at the start is released on every way out unless an examinee was registered, which leaves
 * it held for the exam. A one-second timer keeps the clock panel current.
 */
#include "control/examrulesetwindow.h"

#include "bank/questionbank.h"
#include "control/examineewindow.h"
#include "exam/examfiles.h"
#include "exam/examlock.h"
#include "exam/questiondraw.h"
#include "exam/staffcategory.h"
#include "help/registrationhelpwindow.h"
#include "platform/apperror.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace aos {

using form::named;

namespace {

// Makes one count field; both rule sets use the same look and tooltip.
QLineEdit *countField(QWidget *parent, QLatin1StringView name)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setToolTip(QStringLiteral("Ввод числа вопросов"));
    form::setFontWhenPolished(field, form::font(QStringLiteral("Arial"), 16, form::Bold));
    field->setMaximumWidth(80);
    return field;
}

} // namespace

ExamRuleSetWindow::ExamRuleSetWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(QStringLiteral("2000 — Правила и число вопросов"));
    headingLabel = controlparts::heading(this, QLatin1StringView("Label1"), QStringLiteral("Контроль знаний"));

    safetyRulesButton = controlparts::button(this, QLatin1StringView("BitBtn1"),
                                             QStringLiteral("         Правила техники безопасности"),
                                             QStringLiteral("Запуск Контроля знаний"), u"start");
    operatingRulesButton = controlparts::button(this, QLatin1StringView("BitBtn2"),
                                                QStringLiteral("Правила технической эксплуатации"),
                                                QStringLiteral("Запуск Контроля знаний"), u"start");
    safetyCountEdit = countField(this, QLatin1StringView("Edit2"));
    operatingCountEdit = countField(this, QLatin1StringView("Edit1"));
    connect(safetyRulesButton, &QPushButton::clicked, this, reporting(this, &ExamRuleSetWindow::startSafetyRules));
    connect(operatingRulesButton, &QPushButton::clicked, this,
            reporting(this, &ExamRuleSetWindow::startOperatingRules));

    helpButton = controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("ПОМОЩЬ"),
                                      QStringLiteral("Информация о возможностях в данного окна"), u"help");
    closeButton = controlparts::button(this, QLatin1StringView("BitBtn7"), QStringLiteral("ВЫХОД"),
                                       QStringLiteral("Не начинать экзамен - выйти..."), u"exit");
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &ExamRuleSetWindow::showHelp));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(250, Qt::AlignLeft, QStringLiteral("Выбор правил для контроля знаний"));
    statusPanels->addPanel(180, Qt::AlignRight, QStringLiteral("Время:"));
    // The third panel, index 2, holds the clock that updateClock fills.
    statusPanels->addPanel(80);
    clockTimer = named(new QTimer(this), QLatin1StringView("Timer1"));
    connect(clockTimer, &QTimer::timeout, this, reporting(this, &ExamRuleSetWindow::updateClock));
    clockTimer->start(1000);
    // Filled once now so the clock is not blank for the first second.
    updateClock();

    auto *grid = new QGridLayout;
    auto *countHeading = named(new QLabel(QStringLiteral("К-во вопросов"), this), QLatin1StringView("Label2"));
    countHeading->setFont(form::font(QStringLiteral("Arial"), 14, form::Bold));
    grid->addWidget(countHeading, 0, 1);
    grid->addWidget(safetyRulesButton, 1, 0);
    grid->addWidget(safetyCountEdit, 1, 1);
    grid->addWidget(operatingRulesButton, 2, 0);
    grid->addWidget(operatingCountEdit, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addLayout(grid);
    auto *lower = new QHBoxLayout;
    lower->addWidget(helpButton);
    lower->addStretch();
    lower->addWidget(closeButton);
    layout->addLayout(lower);
    layout->addStretch();
    layout->addWidget(statusPanels);
    resize(560, 300);
}

// Fills %1 with the asked count, %2 with the matching word, %3 with the bank file and %4 with the
// count held.
QString ExamRuleSetWindow::tooManyQuestionsText(const QString &bankFile, qint64 asked, qint64 held)
{
    return QStringLiteral("Нельзя задать %1 %2: в банке %3 записано только %4. Проверьте число вопросов "
                          "в первой строке банка и введённое количество.")
        .arg(asked)
        .arg(questionsWord(asked), bankFile)
        .arg(held);
}

void ExamRuleSetWindow::startSafetyRules()
{
    start(safetyRules(), safetyCountEdit);
}

void ExamRuleSetWindow::startOperatingRules()
{
    // The operating rules depend on the staff category; the safety rules do not.
    start(operatingRules(m_categoryKey), operatingCountEdit);
}

void ExamRuleSetWindow::showHelp()
{
    const std::unique_ptr<RegistrationHelpWindow> help(new RegistrationHelpWindow(this));
    showModal(help.get());
}

void ExamRuleSetWindow::updateClock()
{
    statusPanels->setPanelText(2, clockformat::currentLongTime());
}

void ExamRuleSetWindow::start(const RuleSet &ruleSet, QLineEdit *countField)
{
    using namespace aos;

    // A missing staff list or bank abandons the start here, before anything is drawn or
    // written; the examinee data window is then never shown.
    const std::unique_ptr<ExamineeWindow> examinee(new ExamineeWindow(this));
    // From the start on, this run owns the exam files of the folder, until it ends when an
    // examinee was registered.
    examlock::acquire();
    // The guard runs on every exit, including an AppError thrown below. A start that fails or ends
    // without registration therefore frees the folder again.
    const auto releaseUnlessRegistered = qScopeGuard([&examinee] {
        if (!examinee->hasRegistered())
            examlock::release();
    });
    examinee->setExam(ruleSet, m_categoryKey);
    // The staff list is loaded before the bank, so a missing list stops the start first.
    examinee->showStaff(examfiles::loadStaffList(examfiles::staffListFile(QString(m_categoryKey))));

    const QuestionBank::Listing bank = QuestionBank(ruleSet.bankFile).questionTexts();
    const qint64 bankSize = bank.count;
    // When defaulted, the message announces 3 and the field shows it until the drawn count
    // replaces it below.
    const QuestionCount decided = questionCount(countField->text(), bankSize);
    // A count line may promise far more questions than the bank holds; the draw takes no
    // more than there are.
    if (decided.count > bank.texts.size()) {
        throw AppError(tooManyQuestionsText(ruleSet.bankFile, decided.count, bank.texts.size()));
    }
    if (decided.defaulted) {
        interaction().showMessage(QStringLiteral("Вы не ввели количество вопросов - ввожу 3 вопроса..."));
        countField->setText(QStringLiteral("3"));
    }
    QRandomGenerator random = clockSeededGenerator();
    // From here on, the drawn list's size, not the requested count, is what gets announced, stored
    // and written.
    const QList<qint64> drawn = drawQuestions(bankSize, decided.count, random);

    const QString count = QString::number(drawn.size());
    interaction().showMessage(u"Будет задано " + count + u' ' + questionsWord(drawn.size()));
    examinee->setQuestionCount(drawn.size());
    countField->setText(count);

    // Written before the examinee window opens, so the exam file holds the drawn records by the
    // time an examinee can be registered.
    examfiles::createExamQuestions(ruleSet.bankFile, drawn);
    showModal(examinee.get());
    // This window closes once the examinee window returns, whether or not anyone was registered.
    close();
}

} // namespace aos
