/*
 * Builds the examinee data window: a table of the category's staff (number, name, position and
 * years of service) that can be edited and saved, a read-only name field, and buttons to confirm,
 * save, continue, get help and close. TForm18 fills it through setExam(), showStaff() and
 * setQuestionCount() before showing it. Whenever the last row gets a name a new empty row is
 * added, and the number column is refilled after each change. Continuing takes the selected row's
 * name and position, starts the result log, hands the exam to the TForm5 instance if there is one
 * and writes the examinee's name.
 */
#include "control/tform19.h"

#include "app/formkit.h"
#include "app/modal.h"
#include "app/windowset.h"
#include "control/tform5.h"
#include "control/windowparts.h"
#include "help/thelp4.h"
#include "platform/interaction.h"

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

using aos::form::named;
using aos::examfiles::Person;

namespace {

// ColumnCount sets both the table's column count and the size of the width array.
enum Column { NumberColumn, NameColumn, PositionColumn, ServiceColumn, ColumnCount };

} // namespace

TForm19::TForm19(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(QStringLiteral("2000"));
    Label5 = aos::controlparts::heading(this, QLatin1StringView("Label5"), QStringLiteral("Данные об экзаменуемом"));

    StringGrid1 = named(new QTableWidget(0, ColumnCount, this), QLatin1StringView("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("                   Фамилия Имя Отчество"),
                                            QStringLiteral("         Должность"), QStringLiteral("Рабочий стаж, лет")});
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->hide();
    const int widths[ColumnCount] = {24, 330, 138, 118};
    for (int column = 0; column < ColumnCount; ++column)
        StringGrid1->setColumnWidth(column, widths[column]);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setFont(aos::form::font(QStringLiteral("Times New Roman"), 15, aos::form::Bold));
    StringGrid1->setMinimumSize(640, 200);
    // Only the new current row is used. A row of -1, meaning no current cell, becomes a selection
    // of 0, meaning nothing is selected.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid1SelectCell(row, column); });
    // Any cell edit, including a change of name, can require a new empty row and new numbers.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] { keepOneEmptyRow(); });

    Label6 = named(new QLabel(QStringLiteral("Ф.И.О."), this), QLatin1StringView("Label6"));
    Label6->setFont(aos::form::font(QStringLiteral("Arial"), 15, aos::form::Bold));
    Edit1 = named(new QLineEdit(this), QLatin1StringView("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setToolTip(QStringLiteral("Здесь Ф.И.О экзаменуемого"));

    BitBtn4 = aos::controlparts::button(this, QLatin1StringView("BitBtn4"), QStringLiteral("Подтверждение ввода Ф.И.О."),
                                        QStringLiteral("Подтвердить выбор Ф.И.О. из списка"), u"ok");
    BitBtn2 = aos::controlparts::button(this, QLatin1StringView("BitBtn2"), QStringLiteral("Записать изменения"),
                                        QStringLiteral("Записать внесенные Вами изменения в базу данных"), u"drop");
    BitBtn1 = aos::controlparts::button(
        this, QLatin1StringView("BitBtn1"), QStringLiteral("Продолжить..."),
        QStringLiteral("Продолжить режим экзамена - перейти к окну выбора типа контроля знаний "), u"start");
    BitBtn3 = aos::controlparts::button(this, QLatin1StringView("BitBtn3"), QStringLiteral("Помощь"),
                                        QStringLiteral("Краткая справка"), u"help");
    BitBtn5 = aos::controlparts::button(this, QLatin1StringView("BitBtn5"), QStringLiteral("ЗАКРЫТЬ"),
                                        QStringLiteral("Только попробуй !!!"), u"close");
    connect(BitBtn4, &QPushButton::clicked, this, &TForm19::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm19::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm19::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm19::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::close);

    auto *saveNote = new QVBoxLayout;
    for (const QString &line : {QStringLiteral("После коррекции существующих данных"),
                                QStringLiteral("или добавления новых записей "), QStringLiteral("записывает в  базу данных")}) {
        auto *label = new QLabel(line, this);
        label->setFont(aos::form::font(QStringLiteral("Arial"), 12));
        saveNote->addWidget(label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addWidget(StringGrid1, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label6);
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(BitBtn4);
    layout->addLayout(nameRow);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(BitBtn2);
    saveRow->addLayout(saveNote);
    saveRow->addStretch();
    layout->addLayout(saveRow);
    auto *lower = new QHBoxLayout;
    lower->addWidget(BitBtn1);
    lower->addWidget(BitBtn3);
    lower->addStretch();
    lower->addWidget(BitBtn5);
    layout->addLayout(lower);
    resize(700, 520);
}

QString TForm19::noExamineeText()
{
    return QStringLiteral("Выберите в таблице строку экзаменуемого (с его Ф.И.О.), затем нажмите \"Продолжить...\".");
}

void TForm19::setExam(const aos::RuleSet &ruleSet, QLatin1StringView categoryKey)
{
    m_ruleSet = ruleSet;
    m_categoryKey = categoryKey;
}

void TForm19::showStaff(const QList<Person> &persons)
{
    // Signals are blocked so that filling the cells does not run keepOneEmptyRow() once per cell;
    // the rows are numbered once at the end instead.
    const QSignalBlocker blocker(StringGrid1);
    // One row more than there are persons: with 5 persons there are 6 rows, and row 5 is left
    // empty for a new entry.
    StringGrid1->setRowCount(int(persons.size()) + 1);
    for (int row = 0; row < persons.size(); ++row) {
        const Person &person = persons[row];
        StringGrid1->setItem(row, NameColumn, new QTableWidgetItem(person.name));
        StringGrid1->setItem(row, PositionColumn, new QTableWidgetItem(person.position));
        StringGrid1->setItem(row, ServiceColumn, new QTableWidgetItem(person.service));
    }
    numberRows();
}

QList<Person> TForm19::gridRows() const
{
    QList<Person> rows;
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        rows.append({cell(row, NameColumn), cell(row, PositionColumn), cell(row, ServiceColumn)});
    return rows;
}

QString TForm19::cell(int row, int column) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, column);
    // A cell that was never filled reads as an empty string.
    return item ? item->text() : QString();
}

// A new person is typed into the empty last row; another empty row then stands ready.
void TForm19::keepOneEmptyRow()
{
    const int last = StringGrid1->rowCount() - 1;
    // last is -1 when the table has no rows at all. In that case, or when the last row has a name,
    // one empty row is appended.
    if (last < 0 || !cell(last, NameColumn).isEmpty()) {
        const QSignalBlocker blocker(StringGrid1);
        StringGrid1->insertRow(last + 1);
    }
    numberRows();
}

void TForm19::numberRows()
{
    // Without the blocker, each setItem below would emit itemChanged, which runs keepOneEmptyRow()
    // and then numberRows() again, without end.
    const QSignalBlocker blocker(StringGrid1);
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        // A row is numbered by its position only if it has a name. If rows 0 and 2 have names and
        // row 1 does not, the numbers read "1", blank and "3".
        auto *number = new QTableWidgetItem(cell(row, NameColumn).isEmpty() ? QString() : QString::number(row + 1));
        // With only the enabled flag, the number cell can be neither edited nor selected.
        number->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(row, NumberColumn, number);
    }
}

void TForm19::StringGrid1SelectCell(int row, int)
{
    // m_selectedRow is one-based, so that 0 can mean that no row is selected.
    m_selectedRow = row + 1;
}

void TForm19::BitBtn4Click()
{
    // Confirming copies the selected row's name into the read-only field. Without a selection it
    // does nothing.
    if (m_selectedRow > 0)
        Edit1->setText(cell(m_selectedRow - 1, NameColumn));
}

void TForm19::BitBtn2Click()
{
    // The whole table is saved, empty rows included, and then renumbered.
    aos::examfiles::saveStaffList(aos::examfiles::staffListFile(QString(m_categoryKey)), gridRows());
    numberRows();
}

void TForm19::BitBtn1Click()
{
    // Selecting the empty row also counts as having no examinee.
    const QString name = m_selectedRow > 0 ? cell(m_selectedRow - 1, NameColumn) : QString();
    if (name.isEmpty()) {
        aos::interaction().showMessage(noExamineeText());
        return;
    }
    const QString position = cell(m_selectedRow - 1, PositionColumn);

    // The result log is started before the exam is handed on. If no TForm5 instance exists, the
    // log and the name are still written, but no exam starts.
    aos::examfiles::startResultLog(name, position);
    if (auto *continueWindow = aos::windows::instance<TForm5>())
        continueWindow->startExam(name, m_questionCount, m_ruleSet);
    aos::examfiles::writeExamineeName(name);
}

void TForm19::BitBtn3Click()
{
    // The help window is deleted when its modal run ends.
    const std::unique_ptr<THelp4> help(new THelp4(this));
    aos::showModal(help.get());
}
