#pragma once

#include "control/resultlog.h"

#include <QAbstractListModel>
#include <QSize>

namespace aos {

// The lines of the results text box: its own first line, the log's lines and the grade
// line. The log's lines are decoded only when they are shown.
class ReportLines : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ReportLines(const QString &firstLine, QObject *parent = nullptr);

    void showReport(resultlog::Report report);
    // The length, in characters, of the longest line.
    qsizetype widestLine() const { return m_widestLine; }
    // The size of every row; the view lays out no row to learn it.
    void setRowSize(QSize size);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_firstLine;
    resultlog::Report m_report;
    QString m_gradeLine;
    bool m_shown = false;
    qsizetype m_widestLine = 0;
    QSize m_rowSize;
};

} // namespace aos
