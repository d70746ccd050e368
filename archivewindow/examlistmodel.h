#pragma once

#include "archive/examstore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

namespace aos {

// The exams of the archive as a table, fetched a page at a time as the view scrolls, so that
// an archive of years opens at once. Sorting and filtering go to the database. Exams whose
// place in their seat's hash chain does not verify are marked once setBrokenExams() has told.
class ExamListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Date,
        Examinee,
        Position,
        Category,
        RuleSet,
        Questions,
        Right,
        Grade,
        Finished,
        Verified,
        ColumnCount
    };

    // `store` is not owned and must outlive the model.
    explicit ExamListModel(const archive::ExamStore &store, QObject *parent = nullptr);

    void setFilter(const archive::ExamFilter &filter);
    const archive::ExamFilter &filter() const { return m_filter; }
    // The exams the filter lets through, fetched or not.
    qint64 totalCount() const { return m_total; }

    // The chain check's verdict: exam id to the reason it does not verify. Until it is
    // given the column says the check is still running.
    void setBrokenExams(QHash<qint64, QString> broken);

    const archive::ExamSummary &exam(int row) const { return m_rows[row]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order) override;

    static constexpr int kPageSize = 200;

private:
    void reload();

    const archive::ExamStore &m_store;
    archive::ExamFilter m_filter;
    archive::ExamOrder m_order;
    QList<archive::ExamSummary> m_rows;
    qint64 m_total = 0;
    QHash<qint64, QString> m_broken;
    bool m_verified = false;
};

} // namespace aos
