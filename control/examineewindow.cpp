/*
 * Shows one category's staff list in an editable grid, keeps it numbered with one empty row at the
 * end for a new person, saves it back on request and registers the chosen person for the exam.
 * Before the window is shown, the caller hands over the rule set, category and question count with
 * setExam and setQuestionCount and fills the grid with showStaff. The grid selection is kept in
 * m_selectedRow, 1-based with 0 for none, and both name confirmation and registration read the
 * name cell of that row. Registration goes to the current exam session and then to the continue
 * window. m_registered tells the rule set window whether the exam lock must stay held.
 */
#include "control/examineewindow.h"

#include "control/continuewindow.h"
#include "exam/session.h"
#include "help/examineehelpwindow.h"
#include "platform/clockformat.h"
#include "platform/interaction.h"
#include "widgets/columnfit.h"
#include "widgets/formkit.h"
#include "widgets/modal.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"
#include "widgets/windowregistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace aos {

using examfiles::Person;
using form::named;

namespace {

// ColumnCount follows the last column, so it serves as the number of columns and the size of the
// width table.
enum Column { NumberColumn, NameColumn, PositionColumn, ServiceColumn, ColumnCount };

} // namespace

ExamineeWindow::ExamineeWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(QStringLiteral("2000 — Данные об экзаменуемом"));
    headingLabel = controlparts::heading(this, QLatin1StringView("Label5"), QStringLiteral("Данные об экзаменуемом"));

    // The header is hidden while the grid is made, and shown as the window is first shown: a
    // shown header measures each column it gets in its bold font, which loads that font.
    staffGrid = named(new QTableWidget(this), QLatin1StringView("StringGrid1"));
    staffGrid->horizontalHeader()->hide();
    staffGrid->setColumnCount(ColumnCount);
    form::whenWindowPolished(staffGrid, [this] { staffGrid->horizontalHeader()->show(); });
    staffGrid->setHorizontalHeaderLabels({QStringLiteral("№"),
                                          QStringLiteral("                   Фамилия Имя Отчество"),
                                          QStringLiteral("         Должность"), QStringLiteral("Рабочий стаж, лет")});
    staffGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    staffGrid->horizontalHeader()->setStretchLastSection(true);
    staffGrid->verticalHeader()->hide();
    // Starting widths in pixels for the number, name, position and service columns.
    const int widths[ColumnCount] = {24, 330, 138, 118};
    for (int column = 0; column < ColumnCount; ++column)
        staffGrid->setColumnWidth(column, widths[column]);
    // Positions run long ("Инженер по наладке водно-химического режима"): each column as
    // wide as its texts, the window widening for them as far as the screen allows.
    form::fitColumnsToContents(staffGrid, NameColumn, form::WindowWidth::GrowToFit);
    staffGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With single selection at most one cell is selected, and its row is the chosen person.
    staffGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    staffGrid->setFont(form::font(QStringLiteral("Times New Roman"), 15, form::Bold));
    staffGrid->setMinimumSize(640, 200);
    // Only a row the user clicked or moved to is chosen: the cell the grid makes current
    // on taking the focus is not selected, and chooses nobody.
    connect(staffGrid, &QTableWidget::itemSelectionChanged, this, reporting([this] {
                const QModelIndexList selected = staffGrid->selectionModel()->selectedIndexes();
                // Clicking the third row passes 2 and stores 3; a cleared selection passes -1 and
                // stores 0, choosing nobody.
                selectCell(selected.isEmpty() ? -1 : selected.first().row(), 0);
            }));
    // Every edited cell passes through keepOneEmptyRow; the fills done in code block signals so
    // they do not trigger it.
    connect(staffGrid, &QTableWidget::itemChanged, this, reporting([this] { keepOneEmptyRow(); }));

    nameCaptionLabel = named(new QLabel(QStringLiteral("Ф.И.О."), this), QLatin1StringView("Label6"));
    nameCaptionLabel->setFont(form::font(QStringLiteral("Arial"), 15, form::Bold));
    examineeNameEdit = named(new QLineEdit(this), QLatin1StringView("Edit1"));
    // The field is filled only by confirmName and is never typed into.
    examineeNameEdit->setReadOnly(true);
    examineeNameEdit->setFocusPolicy(Qt::NoFocus);
    examineeNameEdit->setToolTip(QStringLiteral("Здесь Ф.И.О экзаменуемого"));

    confirmNameButton = controlparts::button(this, QLatin1StringView("BitBtn4"),
                                             QStringLiteral("Подтверждение ввода Ф.И.О."),
                                             QStringLiteral("Подтвердить выбор Ф.И.О. из списка"), u"ok");
    saveChangesButton = controlparts::button(this, QLatin1StringView("BitBtn2"), QStringLiteral("Записать изменения"),
                                             QStringLiteral("Записать внесенные Вами изменения в базу данных"),
                                             u"drop");
    continueButton = controlparts::button(
        this, QLatin1StringView("BitBtn1"), QStringLiteral("Продолжить..."),
        QStringLiteral("Продолжить режим экзамена - перейти к окну выбора типа контроля знаний "), u"start");
    helpButton = controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("Помощь"),
                                      QStringLiteral("Краткая справка"), u"help");
    closeButton = controlparts::button(this, QLatin1StringView("BitBtn5"), QStringLiteral("ЗАКРЫТЬ"),
                                       QStringLiteral("Только попробуй !!!"), u"close");
    connect(confirmNameButton, &QPushButton::clicked, this, reporting(this, &ExamineeWindow::confirmName));
    connect(saveChangesButton, &QPushButton::clicked, this, reporting(this, &ExamineeWindow::saveChanges));
    connect(continueButton, &QPushButton::clicked, this, reporting(this, &ExamineeWindow::registerExaminee));
    connect(helpButton, &QPushButton::clicked, this, reporting(this, &ExamineeWindow::showHelp));
    // Closing leaves m_registered false, so the rule set window releases the exam lock.
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    auto *saveNote = new QVBoxLayout;
    for (const QString &line :
         {QStringLiteral("После коррекции существующих данных"), QStringLiteral("или добавления новых записей "),
          QStringLiteral("записывает в  базу данных")}) {
        auto *label = new QLabel(line, this);
        label->setFont(form::font(QStringLiteral("Arial"), 12));
        saveNote->addWidget(label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(staffGrid, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaptionLabel);
    nameRow->addWidget(examineeNameEdit, 1);
    nameRow->addWidget(confirmNameButton);
    layout->addLayout(nameRow);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(saveChangesButton);
    saveRow->addLayout(saveNote);
    saveRow->addStretch();
    layout->addLayout(saveRow);
    auto *lower = new QHBoxLayout;
    lower->addWidget(continueButton);
    lower->addWidget(helpButton);
    lower->addStretch();
    lower->addWidget(closeButton);
    layout->addLayout(lower);
    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    // The single panel, index 0, shows when the list was last saved.
    statusPanels->addPanel(640);
    layout->addWidget(statusPanels);
    resize(700, 540);
}

QString ExamineeWindow::savedText(const QString &fileName, const QString &time)
{
    return QStringLiteral("Изменения записаны в %1 (%2)").arg(fileName, time);
}

QString ExamineeWindow::noNameToConfirmText()
{
    return QStringLiteral("Выберите в таблице строку экзаменуемого (с его Ф.И.О.), затем нажмите «Подтверждение "
                          "ввода Ф.И.О.».");
}

QString ExamineeWindow::noExamineeText()
{
    return QStringLiteral("Выберите в таблице строку экзаменуемого (с его Ф.И.О.), затем нажмите \"Продолжить...\".");
}

void ExamineeWindow::setExam(const RuleSet &ruleSet, QLatin1StringView categoryKey)
{
    m_ruleSet = ruleSet;
    m_categoryKey = categoryKey;
}

void ExamineeWindow::showStaff(const QList<Person> &persons)
{
    // Signals are blocked so filling the cells does not run keepOneEmptyRow for each one.
    const QSignalBlocker blocker(staffGrid);
    // One row more than persons: with three persons the grid has four rows, the last empty,
    // numbered 1 to 3.
    staffGrid->setRowCount(int(persons.size()) + 1);
    for (int row = 0; row < persons.size(); ++row) {
        const Person &person = persons[row];
        staffGrid->setItem(row, NameColumn, new QTableWidgetItem(person.name));
        staffGrid->setItem(row, PositionColumn, new QTableWidgetItem(person.position));
        staffGrid->setItem(row, ServiceColumn, new QTableWidgetItem(person.service));
    }
    numberRows();
}

QList<Person> ExamineeWindow::gridRows() const
{
    QList<Person> rows;
    // Empty rows go along too; saveStaffList ends the saved list at the first row with an empty
    // name.
    for (int row = 0; row < staffGrid->rowCount(); ++row)
        rows.append({cell(row, NameColumn), cell(row, PositionColumn), cell(row, ServiceColumn)});
    return rows;
}

QString ExamineeWindow::cell(int row, int column) const
{
    const QTableWidgetItem *item = staffGrid->item(row, column);
    // A cell that was never filled has no item and reads as empty.
    return item ? item->text() : QString();
}

// A new person is typed into the empty last row; another empty row then stands ready.
void ExamineeWindow::keepOneEmptyRow()
{
    const int last = staffGrid->rowCount() - 1;
    // Only a name typed into the last row adds a row; edits elsewhere, or clearing a name, only
    // renumber.
    if (last < 0 || !cell(last, NameColumn).isEmpty()) {
        const QSignalBlocker blocker(staffGrid);
        staffGrid->insertRow(last + 1);
    }
    numberRows();
}

void ExamineeWindow::numberRows()
{
    const QSignalBlocker blocker(staffGrid);
    for (int row = 0; row < staffGrid->rowCount(); ++row) {
        // Row index 0 is numbered 1, and rows without a name get no number. The number cell is
        // only enabled, so it can be neither edited nor selected.
        auto *number = new QTableWidgetItem(cell(row, NameColumn).isEmpty() ? QString() : QString::number(row + 1));
        number->setFlags(Qt::ItemIsEnabled);
        staffGrid->setItem(row, NumberColumn, number);
    }
}

void ExamineeWindow::selectCell(int row, int)
{
    // The column is ignored; the 0-based row becomes 1-based.
    m_selectedRow = row + 1;
}

void ExamineeWindow::confirmName()
{
    // m_selectedRow is 1-based, so 1 is subtracted to reach the grid row.
    const QString name = m_selectedRow > 0 ? cell(m_selectedRow - 1, NameColumn) : QString();
    // A press that changes nothing would leave the instructor guessing what is missing.
    if (name.trimmed().isEmpty()) {
        interaction().showMessage(noNameToConfirmText());
        return;
    }
    // Only the display changes; registration reads the name from the grid again.
    form::showName(examineeNameEdit, name);
}

void ExamineeWindow::saveChanges()
{
    // A category key k gives the file k_surname.txt.
    const QString fileName = examfiles::staffListFile(QString(m_categoryKey));
    examfiles::saveStaffList(fileName, gridRows());
    numberRows();
    statusPanels->setPanelText(0, savedText(fileName, clockformat::currentLongTime()));
}

void ExamineeWindow::registerExaminee()
{
    const QString name = m_selectedRow > 0 ? cell(m_selectedRow - 1, NameColumn) : QString();
    // Here only an empty name is refused. A confirmed name is not required, and registration uses
    // the grid row, not the name field.
    if (name.isEmpty()) {
        interaction().showMessage(noExamineeText());
        return;
    }
    const QString position = cell(m_selectedRow - 1, PositionColumn);

    exam::Session *session = exam::Session::current();
    // Without a current session the press does nothing.
    if (!session)
        return;
    // A second press, or this window raised during the exam, must not start the log afresh.
    if (session->inProgress()) {
        interaction().showMessage(session->registrationClosedText());
        return;
    }
    // The question count is the one the rule set window stored after the draw.
    session->registerExaminee({name, position, QString(m_categoryKey)}, m_ruleSet, m_questionCount);
    // The rule set window reads this after its modal run to decide whether to keep the exam lock.
    m_registered = true;
    // This window stays open beneath the exam, as designed; the session's hold keeps it
    // from taking input until the last answer.
    if (auto *continueWindow = windows::instance<ContinueWindow>())
        continueWindow->startExam();
}

void ExamineeWindow::showHelp()
{
    // The help window is shown modally and deleted when this method returns.
    const std::unique_ptr<ExamineeHelpWindow> help(new ExamineeHelpWindow(this));
    showModal(help.get());
}

} // namespace aos
