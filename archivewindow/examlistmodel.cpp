/*
 * Serves the archive's exams as a table paged from the store, and marks the exams the hash-chain
 * check reports as broken. sort() and setFilter() change the query, and reload() then fetches the
 * count and the first page. fetchMore() appends later pages with the same filter and order.
 * setBrokenExams() may arrive at any time after construction: it repaints the rows already loaded,
 * and data() reads the same map for rows fetched later.
 */
#include "archivewindow/examlistmodel.h"

#include "exam/staffcategory.h"
#include "platform/interaction.h"

#include <QBrush>
#include <QColor>

namespace aos {
namespace {

using archive::ExamSortKey;

// The sort key of each column; the chain check's column has none in the database.
std::optional<ExamSortKey> sortKeyOf(int column)
{
    // Verified, and any column outside the enum, falls to the default branch and gets no key.
    switch (column) {
    case ExamListModel::Date:
        return ExamSortKey::Start;
    case ExamListModel::Examinee:
        return ExamSortKey::Examinee;
    case ExamListModel::Position:
        return ExamSortKey::Position;
    case ExamListModel::Category:
        return ExamSortKey::StaffCategory;
    case ExamListModel::RuleSet:
        return ExamSortKey::RuleSet;
    case ExamListModel::Questions:
        return ExamSortKey::Answers;
    case ExamListModel::Right:
        return ExamSortKey::Right;
    case ExamListModel::Grade:
        return ExamSortKey::Grade;
    case ExamListModel::Finished:
        return ExamSortKey::Finished;
    default:
        return std::nullopt;
    }
}

} // namespace

ExamListModel::ExamListModel(const archive::ExamStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{
    reload();
}

void ExamListModel::setFilter(const archive::ExamFilter &filter)
{
    m_filter = filter;
    reload();
}

void ExamListModel::sort(int column, Qt::SortOrder order)
{
    const std::optional<ExamSortKey> key = sortKeyOf(column);
    // Clicking the verification header leaves the order and the rows as they were, with no reload.
    if (!key)
        return;
    // The flag is true for ascending order; for example, Date sorted descending becomes {Start,
    // false}.
    m_order = {*key, order == Qt::AscendingOrder};
    reload();
}

// Failures of the archive are reported here: the view calls in from Qt's event delivery,
// which no exception may cross. The list then stays empty or as far as it came.
void ExamListModel::reload()
{
    // Clearing before the store calls means a failing count leaves zero rows and a total of zero,
    // so canFetchMore stays false.
    beginResetModel();
    m_rows.clear();
    m_total = 0;
    runReportingErrors([this] {
        m_total = m_store.countExams(m_filter);
        m_rows = m_store.listExams(m_filter, m_order, 0, kPageSize);
    });
    endResetModel();
}

bool ExamListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_rows.size() < m_total;
}

void ExamListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<archive::ExamSummary> page;
    if (!runReportingErrors([&] { page = m_store.listExams(m_filter, m_order, m_rows.size(), kPageSize); })
        || page.isEmpty()) {
        // Lowering the total to the rows held makes canFetchMore false, so the view stops asking
        // instead of querying again on every scroll.
        m_total = m_rows.size(); // nothing more comes: the archive changed or failed
        return;
    }
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}

void ExamListModel::setBrokenExams(QHash<qint64, QString> broken)
{
    m_broken = std::move(broken);
    // The flag is set even when the map is empty, so an archive with no broken exams switches the
    // column from "…" to "да" or "импорт".
    m_verified = true;
    // Every loaded cell is announced, because a broken exam changes the background of the whole
    // row and not only the verification text. The signal is skipped when there are no rows, since
    // the last index would then be row -1.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

int ExamListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExamListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExamListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const archive::ExamSummary &exam = m_rows[index.row()];
    // The lookup is done once per call because the broken state affects several roles and every
    // column.
    const bool broken = m_broken.contains(exam.id);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Date:
            // An exam without a valid start time shows its log date text instead.
            return exam.header.startedAt.isValid() ? exam.header.startedAt.toLocalTime().toString(u"dd.MM.yyyy HH:mm")
                                                   : exam.header.logDate;
        case Examinee:
            return exam.header.examinee;
        case Position:
            return exam.header.position;
        case Category:
            return staffCategoryCaption(exam.header.staffCategory);
        case RuleSet:
            return exam.header.ruleSet;
        case Questions:
            return exam.counts.answers;
        case Right:
            return exam.counts.right;
        case Grade:
            return exam.grade;
        case Finished:
            return exam.finished ? QStringLiteral("да") : QStringLiteral("нет");
        case Verified:
            if (!m_verified)
                return QStringLiteral("…");
            if (broken)
                return QStringLiteral("НАРУШЕНА");
            return exam.imported ? QStringLiteral("импорт") : QStringLiteral("да");
        }
        break;
    case Qt::ToolTipRole:
        // For the four text columns, the tooltip repeats the full text so that long names can be
        // read. Only the other columns fall through to the reason for the breakage or the import
        // note.
        if (index.column() == Examinee || index.column() == Position || index.column() == Category
            || index.column() == RuleSet)
            return data(index, Qt::DisplayRole);
        if (broken)
            return QString(QStringLiteral("Запись изменена или перемещена: ") + m_broken.value(exam.id));
        if (index.column() == Verified && exam.imported)
            return QStringLiteral("Перенесён из файла результатов: до переноса не заверен");
        break;
    case Qt::BackgroundRole:
        if (broken)
            return QBrush(QColor(255, 200, 200));
        break;
    case Qt::ForegroundRole:
        if (broken && index.column() == Verified)
            return QBrush(QColor(170, 0, 0));
        break;
    case Qt::TextAlignmentRole:
        // Columns from Questions onward hold numbers or short words and are centred.
        if (index.column() >= Questions)
            return int(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant ExamListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString captions[ColumnCount] = {QStringLiteral("Дата"),      QStringLiteral("Ф.И.О."),
                                                  QStringLiteral("Должность"), QStringLiteral("Категория"),
                                                  QStringLiteral("Правила"),   QStringLiteral("Вопросов"),
                                                  QStringLiteral("Верных"),    QStringLiteral("Оценка"),
                                                  QStringLiteral("Завершён"),  QStringLiteral("Заверен")};
    return section >= 0 && section < ColumnCount ? QVariant(captions[section]) : QVariant();
}

} // namespace aos
