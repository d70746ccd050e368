#pragma once

#include "archive/examstore.h"

#include <QAbstractTableModel>
#include <QList>

namespace aos {

// The attempts at schema exercises the archive keeps, the latest first, as a table fetched a
// page at a time as the view scrolls; the filter goes to the database.
class AttemptListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Date, Trainee, Exercise, Mode, Kind, Stages, FirstTime, Errors, Duration, Grade, ColumnCount };

    // `store` is not owned and must outlive the model.
    explicit AttemptListModel(const archive::ExamStore &store, QObject *parent = nullptr);

    void setFilter(const archive::ExamFilter &filter);
    qint64 totalCount() const { return m_total; }
    const archive::AttemptSummary &attempt(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    static constexpr int kPageSize = 200;

private:
    void reload();

    const archive::ExamStore &m_store;
    archive::ExamFilter m_filter;
    QList<archive::AttemptSummary> m_rows;
    qint64 m_total = 0;
};

} // namespace aos
