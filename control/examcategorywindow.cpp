/*
 * Builds the staff category window. It has one button for each entry of staffCategories(), placed
 * in the engineer or operator group by the entry's flag. Each button opens the rule set window for
 * its entry's key, then closes this window. The help button opens a modal help window, and the
 * exit button closes this window.
 */
#include "control/examcategorywindow.h"

#include "control/examrulesetwindow.h"
#include "exam/staffcategory.h"
#include "help/examcategoryhelpwindow.h"
#include "platform/interaction.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace aos {

using form::named;

ExamCategoryWindow::ExamCategoryWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(QStringLiteral("2000 — Категория контроля знаний"));
    headingLabel = controlparts::heading(this, QLatin1StringView("Label1"),
                                         QStringLiteral("Выберите категорию контроля знаний..."));

    auto *operators = named(new QGroupBox(QStringLiteral("А П П А Р А Т Ч И К И"), this),
                            QLatin1StringView("GroupBox1"));
    auto *engineers = named(new QGroupBox(QStringLiteral(" И  Т  Р"), this), QLatin1StringView("GroupBox2"));
    auto *operatorButtons = new QVBoxLayout(operators);
    auto *engineerButtons = new QVBoxLayout(engineers);
    // The members are filled in the order staffCategories() yields its entries, so that order
    // decides which member holds which button; the array has six slots.
    QPushButton **buttons[] = {&bouButton,          &treatmentGroupTwoButton, &treatmentGroupThreeButton,
                               &pretreatmentButton, &shiftHeadButton,         &engineerButton};
    int index = 0;
    for (const StaffCategory &category : staffCategories()) {
        QPushButton *button = controlparts::button(this, category.button, QString::fromUtf16(category.caption));
        *buttons[index++] = button;
        (category.engineering ? engineerButtons : operatorButtons)->addWidget(button);
        // The key is captured by value, so each button passes its own category's key to
        // chooseCategory.
        const QLatin1StringView key = category.key;
        connect(button, &QPushButton::clicked, this, reporting([this, key] { chooseCategory(key); }));
    }
    // The stretch keeps the engineer group's buttons packed at its top.
    engineerButtons->addStretch();

    helpButton = controlparts::button(this, QLatin1StringView("BitBtn8"), QStringLiteral("Помощь"),
                                      QStringLiteral("Здесь описание операций на данном окне..."), u"help");
    closeButton = controlparts::button(this, QLatin1StringView("BitBtn7"), QStringLiteral("ВЫХОД"),
                                       QStringLiteral("Аварийный Выход..."), u"exit");
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &ExamCategoryWindow::showHelp));
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(150, Qt::AlignCenter, QStringLiteral("Химический цех"));
    statusPanels->addPanel(380, Qt::AlignLeft, QStringLiteral("Вы находитесь в окне режима контроля знаний..."));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    auto *groups = new QHBoxLayout;
    groups->addWidget(operators);
    groups->addWidget(engineers);
    layout->addLayout(groups);
    auto *lower = new QHBoxLayout;
    lower->addWidget(helpButton);
    lower->addStretch();
    lower->addWidget(closeButton);
    layout->addLayout(lower);
    layout->addStretch();
    layout->addWidget(statusPanels);
    resize(560, 380);
}

void ExamCategoryWindow::chooseCategory(QLatin1StringView categoryKey)
{
    {
        // The unique_ptr owns the rule set window and deletes it when this block ends, after
        // showModal returns and before this window closes.
        const std::unique_ptr<ExamRuleSetWindow> ruleSets(new ExamRuleSetWindow(this));
        ruleSets->setCategoryKey(categoryKey);
        showModal(ruleSets.get());
    }
    // Closes however the rule set window was left, whether or not a rule set was chosen.
    close();
}

void ExamCategoryWindow::showHelp()
{
    // The help window is deleted when showHelp returns.
    const std::unique_ptr<ExamCategoryHelpWindow> help(new ExamCategoryHelpWindow(this));
    showModal(help.get());
}

} // namespace aos
