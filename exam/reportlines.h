#pragma once

#include "exam/resultlog.h"

#include <QAbstractListModel>
#include <QFont>
#include <QSize>

namespace aos {

// The lines of the results text box: its own first line, the log's lines and the grade
// line. The log's lines are decoded only when they are shown.
class ReportLines : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ReportLines(const QString &firstLine, QObject *parent = nullptr);

    // The fixed-pitch font the lines are shown in: every row is sized from it and the
    // longest line, so that the view lays out no row to learn its size.
    void setFont(const QFont &font) { m_font = font; }
    void showReport(resultlog::Report report);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_firstLine;
    resultlog::Report m_report;
    QString m_gradeLine;
    bool m_shown = false;
    QFont m_font;
    QSize m_rowSize;
};

} // namespace aos
