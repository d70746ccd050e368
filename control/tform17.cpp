/*
 * Builds the knowledge-control category window: one button for each entry of staffCategories(),
 * grouped into operator and engineering boxes, plus help and exit buttons. Clicking a category
 * opens TForm18 modally with that category's key and closes this window once TForm18 returns. Help
 * opens THelp3 modally and leaves this window open.
 */
#include "control/tform17.h"

#include "app/formkit.h"
#include "app/modal.h"
#include "app/statuspanels.h"
#include "control/staffcategory.h"
#include "control/tform18.h"
#include "control/windowparts.h"
#include "help/thelp3.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using aos::form::named;

TForm17::TForm17(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(QStringLiteral("2000"));
    Label1 = aos::controlparts::heading(this, QLatin1StringView("Label1"),
                                        QStringLiteral("Выберите категорию контроля знаний..."));

    auto *operators = named(new QGroupBox(QStringLiteral("А П П А Р А Т Ч И К И"), this), QLatin1StringView("GroupBox1"));
    auto *engineers = named(new QGroupBox(QStringLiteral(" И  Т  Р"), this), QLatin1StringView("GroupBox2"));
    auto *operatorButtons = new QVBoxLayout(operators);
    auto *engineerButtons = new QVBoxLayout(engineers);
    // The buttons fill BitBtn1 to BitBtn6 in the order the categories come. The array has six
    // slots, so the list must not hold more than six categories.
    QPushButton **buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6};
    int index = 0;
    for (const aos::StaffCategory &category : aos::staffCategories()) {
        QPushButton *button = aos::controlparts::button(this, category.button, QString::fromUtf16(category.caption));
        *buttons[index++] = button;
        (category.engineering ? engineerButtons : operatorButtons)->addWidget(button);
        // The key is captured as a view, not as a copy of its characters, so it stays valid only
        // as long as the category data behind it.
        const QLatin1StringView key = category.key;
        connect(button, &QPushButton::clicked, this, [this, key] { categoryClick(key); });
    }
    // The stretch below the engineering buttons keeps them packed at the top of their box.
    engineerButtons->addStretch();

    BitBtn8 = aos::controlparts::button(this, QLatin1StringView("BitBtn8"), QStringLiteral("Помощь"),
                                        QStringLiteral("Здесь описание операций на данном окне..."), u"help");
    BitBtn7 = aos::controlparts::button(this, QLatin1StringView("BitBtn7"), QStringLiteral("ВЫХОД"),
                                        QStringLiteral("Аварийный Выход..."), u"exit");
    connect(BitBtn8, &QPushButton::clicked, this, &TForm17::BitBtn8Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::close);

    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(150, Qt::AlignCenter, QStringLiteral("Химический цех"));
    StatusBar1->addPanel(380, Qt::AlignLeft, QStringLiteral("Вы находитесь в окне режима контроля знаний..."));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(operators);
    groups->addWidget(engineers);
    layout->addLayout(groups);
    auto *lower = new QHBoxLayout;
    lower->addWidget(BitBtn8);
    lower->addStretch();
    lower->addWidget(BitBtn7);
    layout->addLayout(lower);
    layout->addStretch();
    layout->addWidget(StatusBar1);
    resize(560, 380);
}

void TForm17::categoryClick(QLatin1StringView categoryKey)
{
    {
        // The inner block destroys the rule set window as soon as its modal run ends, before this
        // window closes.
        const std::unique_ptr<TForm18> ruleSets(new TForm18(this));
        ruleSets->setCategoryKey(categoryKey);
        aos::showModal(ruleSets.get());
    }
    close();
}

void TForm17::BitBtn8Click()
{
    const std::unique_ptr<THelp3> help(new THelp3(this));
    // The help window is deleted when its modal run ends.
    aos::showModal(help.get());
}
