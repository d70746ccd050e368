/*
 * Lets the user edit each staff category's pass mark and re-examination interval, and writes them
 * to the archive only after the access code is accepted. The constructor reads the stored settings
 * once into m_stored and builds one row of spin boxes per entry of staffCategories().
 * editedSettings walks the same list in the same order, so index i of passMarkBoxes and
 * intervalBoxes always belongs to the i-th category. save checks the code, writes only the
 * categories whose values differ from m_stored, then accepts the dialog.
 */
#include "analysiswindow/categorysettingsdialog.h"

#include "exam/accesscode.h"
#include "exam/staffcategory.h"
#include "platform/interaction.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace aos::analysisview {

using form::named;

CategorySettingsDialog::CategorySettingsDialog(archive::ArchiveLocation location, QWidget *parent)
    : QDialog(parent)
    , m_location(std::move(location))
    , m_stored(analysis::readStaffSettings(m_location))
{
    setObjectName(QStringLiteral("categorySettingsDialog"));
    setWindowTitle(QStringLiteral("Проходной балл и периодичность проверки"));
    form::applyDesignedLook(this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>Категория персонала</b>"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Проходной балл</b>"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Проверка раз в, мес.</b>"), this), 0, 2);
    int line = 1;
    // The row order here must match the loop in editedSettings, which pairs boxes with categories
    // by position alone.
    for (const StaffCategory &category : staffCategories()) {
        const analysis::StaffSettings settings = analysis::settingsOf(m_stored, category.key);
        auto *caption = new QLabel(QString::fromUtf16(category.caption), this);
        auto *passMark = named(new QDoubleSpinBox(this), QLatin1StringView("passMarkBox"));
        passMark->setRange(0.01, 5.0);
        passMark->setDecimals(2);
        passMark->setSingleStep(0.1);
        // The mark is kept in hundredths and shown in whole units: a stored 350 shows as 3.50. A
        // stored value outside 0.01–5.00 is clamped by the spin box, so it then differs from
        // m_stored and is written on save.
        passMark->setValue(settings.passMark / 100.0);
        auto *interval = named(new QSpinBox(this), QLatin1StringView("intervalBox"));
        interval->setRange(1, 120);
        interval->setValue(settings.intervalMonths);
        caption->setBuddy(passMark);
        grid->addWidget(caption, line, 0);
        grid->addWidget(passMark, line, 1);
        grid->addWidget(interval, line, 2);
        passMarkBoxes << passMark;
        intervalBoxes << interval;
        ++line;
    }

    auto *codeCaption = new QLabel(QStringLiteral("&Код доступа:"), this);
    accessCodeEdit = named(new QLineEdit(this), QLatin1StringView("accessCodeEdit"));
    // Password echo keeps the typed code hidden.
    accessCodeEdit->setEchoMode(QLineEdit::Password);
    codeCaption->setBuddy(accessCodeEdit);
    saveButton = named(new QPushButton(QStringLiteral("&Сохранить"), this), QLatin1StringView("saveButton"));
    // As the default button, Save is pressed by Enter in the code field.
    saveButton->setDefault(true);
    cancelButton = named(new QPushButton(QStringLiteral("&Отмена"), this), QLatin1StringView("cancelButton"));
    connect(saveButton, &QPushButton::clicked, this, reporting(this, &CategorySettingsDialog::save));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(codeCaption);
    codeRow->addWidget(accessCodeEdit, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(saveButton);
    buttonRow->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(codeRow);
    layout->addLayout(buttonRow);
}

QList<analysis::StaffSettings> CategorySettingsDialog::editedSettings() const
{
    QList<analysis::StaffSettings> edited;
    int line = 0;
    for (const StaffCategory &category : staffCategories()) {
        analysis::StaffSettings settings;
        settings.staffCategory = category.key;
        // Rounding, not truncation: 3.5 times 100 can come out as 349.999…, which lround turns
        // into 350 where a plain cast would give 349.
        settings.passMark = passmark::Hundredths(std::lround(passMarkBoxes[line]->value() * 100));
        settings.intervalMonths = intervalBoxes[line]->value();
        edited << settings;
        ++line;
    }
    return edited;
}

void CategorySettingsDialog::save()
{
    // On a wrong code nothing is written; the field is cleared and the dialog stays open for
    // another try.
    if (!accesscode::accepts(accessCodeEdit->text())) {
        interaction().showMessage(QStringLiteral("Неверный код доступа: настройки не сохранены."));
        accessCodeEdit->clear();
        accessCodeEdit->setFocus();
        return;
    }
    // Each category is compared with the value the fields started from, so an unchanged category
    // is never rewritten. If a write throws part way through, the earlier categories are already
    // saved and accept is not reached.
    for (const analysis::StaffSettings &settings : editedSettings()) {
        if (settings != analysis::settingsOf(m_stored, settings.staffCategory))
            analysis::writeStaffSettings(m_location, settings);
    }
    accept();
}

} // namespace aos::analysisview
