#include "exam/reportlines.h"

#include <QFontMetricsF>
#include <QtMath>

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
    // Rows are as wide as the longest line, whose width follows from its length in a
    // fixed-pitch font. A line of a damaged log may be absurdly long; the rows stop at a
    // width a scroll bar can take.
    constexpr qsizetype kWidestShown = 10'000;
    const qsizetype widest = std::max({m_firstLine.size(), m_gradeLine.size(), m_report.widestLine()});
    const QFontMetricsF metrics(m_font);
    const qreal width = metrics.horizontalAdvance(u'Ж') * qreal(std::min(widest, kWidestShown));
    m_rowSize = QSize(qCeil(width + 2 * metrics.averageCharWidth()), qCeil(metrics.height()) + 2);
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
    if (!index.isValid())
        return {};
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
