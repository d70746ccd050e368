/*
 * Presents the archive's attempts at schema exercises as a ten-column table that loads lazily.
 * reload() counts the attempts the filter lets through and fetches the first page. The view then
 * calls fetchMore() to append further pages of kPageSize while fewer rows are held than that
 * count. setFilter() swaps the filter and reloads, resetting the view; the store is held by
 * reference, so every query runs with the current filter.
 */
#include "archivewindow/attemptlistmodel.h"

#include "archive/protocol.h"

namespace aos {

AttemptListModel::AttemptListModel(const archive::ExamStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{
    reload();
}

void AttemptListModel::setFilter(const archive::ExamFilter &filter)
{
    m_filter = filter;
    reload();
}

void AttemptListModel::reload()
{
    beginResetModel();
    // The total is taken before the first page so that canFetchMore can compare the rows held
    // against it; for example, 450 matching attempts arrive as pages of 200, 200 and 50.
    m_total = m_store.countAttempts(m_filter);
    m_rows = m_store.listAttempts(m_filter, 0, kPageSize);
    endResetModel();
}

int AttemptListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AttemptListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttemptListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const archive::AttemptSummary &attempt = m_rows[index.row()];
    // Alignment is checked by enum order: every column from Stages onward (stages, first time,
    // errors, duration, grade) is centred.
    if (role == Qt::TextAlignmentRole && index.column() >= Stages)
        return int(Qt::AlignCenter);
    // Tooltips give the same text as the cell itself, so a narrowed column can still be read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (Column(index.column())) {
    case Date:
        return attempt.startedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case Trainee:
        return attempt.trainee;
    case Exercise:
        return attempt.exerciseTitle;
    case Mode:
        return attempt.mode;
    case Kind:
        return attempt.graded ? QStringLiteral("проверка") : QStringLiteral("тренировка");
    case Stages:
        // Three stages passed out of five shows as "3 из 5".
        return QStringLiteral("%1 из %2").arg(attempt.stagesPassed).arg(attempt.stages);
    case FirstTime:
        return attempt.passedFirstTime;
    case Errors:
        return attempt.errors;
    case Duration:
        return archive::durationText(attempt.startedAt, attempt.endedAt);
    case Grade:
        return attempt.grade;
    case ColumnCount:
        break;
    }
    return {};
}

QVariant AttemptListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString captions[ColumnCount] = {
        QStringLiteral("Дата"),  QStringLiteral("Ф.И.О."), QStringLiteral("Упражнение"),  QStringLiteral("Режим"),
        QStringLiteral("Вид"),   QStringLiteral("Этапы"),  QStringLiteral("С 1-го раза"), QStringLiteral("Ошибки"),
        QStringLiteral("Время"), QStringLiteral("Оценка"),
    };
    return section >= 0 && section < ColumnCount ? captions[section] : QVariant();
}

bool AttemptListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_rows.size() < m_total;
}

void AttemptListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The offset is the count of rows already held, so the next page starts right after the last
    // fetched row.
    const QList<archive::AttemptSummary> page = m_store.listAttempts(m_filter, m_rows.size(), kPageSize);
    if (page.isEmpty())
        return;
    // The inserted range is inclusive: holding 200 rows and receiving 200 more inserts rows 200
    // through 399.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows.append(page);
    endInsertRows();
}

} // namespace aos
