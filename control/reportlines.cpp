#include "control/reportlines.h"

namespace aos {

ReportLines::ReportLines(const QString &firstLine, QObject *parent)
    : QAbstractListModel(parent)
    , m_firstLine(firstLine)
{
}

void ReportLines::showReport(resultlog::Report report)
{
    beginResetModel();
    m_report = std::move(report);
    m_gradeLine = resultlog::gradeLine(m_report.counts);
    m_shown = true;
    endResetModel();
}

int ReportLines::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_shown ? int(m_report.lineCount()) + 2 : 1;
}

QVariant ReportLines::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = index.row();
    if (row == 0)
        return m_firstLine;
    if (row <= m_report.lineCount())
        return m_report.line(row - 1);
    return m_gradeLine;
}

} // namespace aos
