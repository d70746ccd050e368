/*
 * Provides table models for the analysis window's question and staff lists. Each model holds its
 * rows as a list that setRows replaces wholesale inside a model reset. data() answers DisplayRole
 * with text and kSortRole with a value that compares correctly, and it also supplies colours,
 * tooltips and alignment. Each Column enum's order must match its captions array in headerData.
 */
#include "analysiswindow/analysismodels.h"

#include "exam/staffcategory.h"

#include <QColor>
#include <QLocale>

namespace aos::analysisview {
namespace {

// This dash is shown wherever a value is missing.
const QString kNone = QStringLiteral("—");

QVariant optionalFigure(const std::optional<double> &value, bool sorting)
{
    if (sorting)
        return value ? QVariant(*value) : QVariant(-2.0); // below every figure: none sorts first
    // For display, a missing figure is passed on to figureText as nullopt.
    return figureText(value);
}

} // namespace

QString percentText(double share)
{
    // Example: a share of 0.456 becomes 45.6, which is rounded to "46 %".
    return QLocale(QLocale::Russian).toString(share * 100, 'f', 0) + QStringLiteral(" %");
}

QColor unreliableColour()
{
    return QColor(128, 128, 128);
}

void QuestionTableModel::setRows(QList<QuestionRow> rows)
{
    // A reset makes attached views and proxies drop their state and fetch every row again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int QuestionTableModel::rowCount(const QModelIndex &parent) const
{
    // These are flat tables, so only the invalid root parent has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QuestionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QuestionRow &row = m_rows[index.row()];
    const analysis::QuestionFigures &question = row.figures;
    if (role == Qt::ForegroundRole) {
        // The flag column is red when flagged; any other cell of an unreliable question is grey,
        // and the rest keep the view's colour.
        if (index.column() == Flag && row.flagged())
            return QColor(170, 0, 0);
        return question.reliable() ? QVariant() : QVariant(unreliableColour());
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == Flag && row.flagged())
            return row.flagReasons.join(u'\n');
        if (index.column() == Text)
            return question.question.text;
        if (!question.reliable())
            return QStringLiteral("Мало данных: ответов меньше %1, показатели ещё ненадёжны")
                .arg(analysis::kReliableCount);
        return {};
    }
    // Columns from Drawn up to, but not including, Flag are numeric and right-aligned; this relies
    // on the enum's order.
    if (role == Qt::TextAlignmentRole && index.column() >= Drawn && index.column() < Flag)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != kSortRole)
        return {};
    const bool sorting = role == kSortRole;
    // A question never drawn has its facility and deviation treated as missing, like an absent
    // optional.
    const bool drawn = question.drawn > 0;
    switch (index.column()) {
    case Bank:
        return question.question.bankFile;
    case Text:
        // Sorting uses the raw text, while display collapses whitespace so that a multi-line
        // question fits on one row.
        return sorting ? question.question.text : question.question.text.simplified();
    case Drawn:
        return sorting ? QVariant(question.drawn) : QVariant(QString::number(question.drawn));
    case Facility:
        return optionalFigure(drawn ? std::optional(question.facility) : std::nullopt, sorting);
    case Deviation:
        return optionalFigure(drawn ? std::optional(question.standardDeviation) : std::nullopt, sorting);
    case Discrimination:
        return optionalFigure(question.discrimination, sorting);
    case Efficiency:
        return optionalFigure(question.efficiency, sorting);
    case Flag:
        // Both roles give the same joined reasons, so the column sorts alphabetically.
        return row.flagReasons.join(QStringLiteral("; "));
    }
    return {};
}

QVariant QuestionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString captions[] = {QStringLiteral("Банк"),          QStringLiteral("Вопрос"),
                                       QStringLiteral("Выпадал"),       QStringLiteral("Лёгкость"),
                                       QStringLiteral("СКО"),           QStringLiteral("Различение"),
                                       QStringLiteral("Эффективность"), QStringLiteral("Замечание")};
    // The captions follow the Column enum's order, and out-of-range sections get an empty string.
    return section >= 0 && section < ColumnCount ? captions[section] : QString();
}

void StaffTableModel::setRows(QList<analysis::StaffRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int StaffTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StaffTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StaffTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const analysis::StaffRow &person = m_rows[index.row()];
    // Every status has its own colour, so this role always answers for the status column.
    if (role == Qt::ForegroundRole && index.column() == Status) {
        switch (person.status) {
        case analysis::StaffStatus::Overdue:
            return QColor(170, 0, 0);
        case analysis::StaffStatus::DueSoon:
            return QColor(160, 90, 0);
        case analysis::StaffStatus::Passed:
            return QColor(0, 110, 0);
        case analysis::StaffStatus::NeverExamined:
            return unreliableColour();
        }
    }
    if (role != Qt::DisplayRole && role != kSortRole)
        return {};
    const bool sorting = role == kSortRole;
    const auto day = [sorting](const QDate &date) {
        if (sorting)
            return QVariant(date);
        return QVariant(date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : kNone);
    };
    switch (index.column()) {
    case Name:
        return person.name;
    case Category:
        return staffCategoryCaption(person.staffCategory);
    case Status:
        // Sorting follows the enum's order: NeverExamined, Overdue, DueSoon, Passed.
        return sorting ? QVariant(int(person.status)) : QVariant(analysis::statusText(person.status));
    case LastExam:
        return day(person.lastExam);
    case LastGrade:
        // A missing grade is shown as a dash but sorts as an empty string.
        return person.lastGrade.isEmpty() && !sorting ? kNone : person.lastGrade;
    case Due:
        return day(person.due);
    }
    return {};
}

QVariant StaffTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString captions[] = {QStringLiteral("Ф.И.О."),    QStringLiteral("Категория"),
                                       QStringLiteral("Состояние"), QStringLiteral("Последняя проверка"),
                                       QStringLiteral("Оценка"),    QStringLiteral("Следующая до")};
    // The captions follow the Column enum's order: Name, Category, Status, LastExam, LastGrade,
    // Due.
    return section >= 0 && section < ColumnCount ? captions[section] : QString();
}

} // namespace aos::analysisview
