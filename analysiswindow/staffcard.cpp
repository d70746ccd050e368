/*
 * Builds a read-only card for one employee from an overview row and the record the archive returns
 * for that name. The constructor reads employeeCard once, fills an exam table and a per-topic
 * table through the local helpers, lists each category's due date in a label, and charts the row's
 * grade history. The dialog keeps no state beyond its widgets, so it never refreshes.
 */
#include "analysiswindow/staffcard.h"

#include "analysiswindow/analysischarts.h"
#include "analysiswindow/analysismodels.h"
#include "exam/staffcategory.h"
#include "widgets/designedlook.h"
#include "widgets/formkit.h"

#include <QChartView>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace aos::analysisview {

using form::named;

namespace {

// The caller sets the row count and fills the cells. Cells cannot be edited, selection takes whole
// rows, and row numbers are hidden.
QTableWidget *readOnlyTable(QWidget *parent, QLatin1StringView name, const QStringList &captions)
{
    auto *table = named(new QTableWidget(0, int(captions.size()), parent), name);
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // With Tab navigation off, Tab leaves the table for the next widget instead of stepping
    // through the cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    return table;
}

// Vertical centring is always added to the given horizontal alignment. The table takes ownership
// of the new item.
void setCell(QTableWidget *table, int row, int column, const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

} // namespace

StaffCard::StaffCard(const archive::ArchiveLocation &location, const analysis::StaffRow &row, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("staffCard"));
    setWindowTitle(QStringLiteral("Карточка: ") + row.name);
    form::applyDesignedLook(this);
    // The card is looked up by the row's name. The row itself supplies only the name, the category
    // and the grade history for the chart.
    const analysis::EmployeeCard card = analysis::employeeCard(location, row.name);

    nameLabel = named(new QLabel(this), QLatin1StringView("nameLabel"));
    // Both parts are escaped because the label renders bold markup; a name containing < or & would
    // otherwise be read as markup.
    nameLabel->setText(QStringLiteral("<b>%1</b> — %2")
                           .arg(row.name.toHtmlEscaped(), staffCategoryCaption(row.staffCategory).toHtmlEscaped()));

    examTable = readOnlyTable(this, QLatin1StringView("examTable"),
                              {QStringLiteral("Дата"), QStringLiteral("Проверка знаний"), QStringLiteral("Ответов"),
                               QStringLiteral("Верных"), QStringLiteral("Оценка"), QStringLiteral("Итог")});
    examTable->setRowCount(int(card.exams.size()));
    for (int i = 0; i < card.exams.size(); ++i) {
        const analysis::EmployeeExam &exam = card.exams[i];
        // Start times are shown in local time, e.g. 05.03.2024 14:30.
        setCell(examTable, i, 0, exam.startedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        setCell(examTable, i, 1, exam.ruleSet);
        setCell(examTable, i, 2, QString::number(exam.answers), Qt::AlignRight);
        setCell(examTable, i, 3, QString::number(exam.right), Qt::AlignRight);
        // An exam without a grade shows a dash.
        setCell(examTable, i, 4, exam.grade.isEmpty() ? QStringLiteral("—") : exam.grade, Qt::AlignRight);
        // An unfinished exam shows as such whatever its passed flag holds; the flag is read only
        // for finished ones.
        setCell(examTable, i, 5,
                !exam.finished ? QStringLiteral("не завершён")
                               : (exam.passed ? QStringLiteral("сдан") : QStringLiteral("не сдан")));
    }
    // Columns are sized after all rows are filled, so they fit the longest cell; the last column
    // then takes the remaining width.
    examTable->resizeColumnsToContents();
    examTable->horizontalHeader()->setStretchLastSection(true);

    topicTable = readOnlyTable(this, QLatin1StringView("topicTable"),
                               {QStringLiteral("Проверка знаний"), QStringLiteral("Ответов"), QStringLiteral("Верных"),
                                QStringLiteral("Доля верных")});
    topicTable->setRowCount(int(card.topics.size()));
    for (int i = 0; i < card.topics.size(); ++i) {
        const analysis::TopicFigures &topic = card.topics[i];
        setCell(topicTable, i, 0, topic.ruleSet);
        setCell(topicTable, i, 1, QString::number(topic.answers), Qt::AlignRight);
        setCell(topicTable, i, 2, QString::number(topic.right), Qt::AlignRight);
        setCell(topicTable, i, 3, percentText(topic.share), Qt::AlignRight);
        // A topic with fewer than kReliableCount answers is greyed across every column. The item()
        // calls rely on setCell having just filled all four cells of that row.
        if (topic.answers < analysis::kReliableCount) {
            for (int column = 0; column < topicTable->columnCount(); ++column)
                topicTable->item(i, column)->setForeground(unreliableColour());
        }
    }
    topicTable->resizeColumnsToContents();
    topicTable->horizontalHeader()->setStretchLastSection(true);

    QStringList dues;
    // An invalid due date means a check is needed now rather than by a date.
    for (const analysis::CategoryDue &due : card.dues) {
        dues << QStringLiteral("%1: %2").arg(staffCategoryCaption(due.staffCategory),
                                             due.due.isValid() ? QStringLiteral("следующая проверка до ")
                                                                     + due.due.toString(QStringLiteral("dd.MM.yyyy"))
                                                               : QStringLiteral("проверка нужна сейчас"));
    }
    dueLabel = named(new QLabel(dues.join(u'\n'), this), QLatin1StringView("dueLabel"));
    dueLabel->setWordWrap(true);

    // The chart is drawn from the overview row's history, not from the card read above.
    gradeChart = chartView(gradesOverTime(row.history), QStringLiteral("gradeChart"), this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("&Закрыть"));
    // No default button: the Enter that opened the card, passed on to the analysis window,
    // would press it (a dialog presses the default button of any dialog it owns). Esc closes.
    close->setAutoDefault(false);
    close->setDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Экзамены:"), this));
    // The exam table gets twice the height of the topic table, and the tables together take three
    // fifths of the width against the chart's two.
    lists->addWidget(examTable, 2);
    lists->addWidget(new QLabel(QStringLiteral("По темам:"), this));
    lists->addWidget(topicTable, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(lists, 3);
    body->addWidget(gradeChart, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addLayout(body, 1);
    layout->addWidget(dueLabel);
    layout->addWidget(buttons);
    resize(960, 560);
}

} // namespace aos::analysisview
