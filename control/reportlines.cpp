/*
 * Serves the results text box as a flat list model: row 0 is the fixed first line, then one row
 * for each log line, and then the grade line. Before showReport() is called, only the first line
 * is listed. showReport() resets the model and measures the widest line; setRowSize() gives every
 * row one size hint, so views need not measure rows.
 */
#include "control/reportlines.h"

#include <algorithm>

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
    // One byte a character in the log's code page.
    m_widestLine = std::max(m_firstLine.size(), m_gradeLine.size());
    for (qsizetype i = 0; i < m_report.lineCount(); ++i)
        m_widestLine = std::max(m_widestLine, m_report.lineLength(i));
    endResetModel();
}

void ReportLines::setRowSize(QSize size)
{
    m_rowSize = size;
    // All rows are marked changed, but for the size hint only.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

int ReportLines::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // A report with 3 lines gives 5 rows: the first line, the 3 log lines and the grade line.
    return m_shown ? int(m_report.lineCount()) + 2 : 1;
}

QVariant ReportLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Every valid row gets the same hint, whatever its text; until a valid size is set, the view
    // measures rows itself.
    if (role == Qt::SizeHintRole && m_rowSize.isValid())
        return m_rowSize;
    if (role != Qt::DisplayRole)
        return {};
    const int row = index.row();
    if (row == 0)
        return m_firstLine;
    if (row <= m_report.lineCount())
        return m_report.line(row - 1);
    return m_gradeLine;
}

} // namespace aos
