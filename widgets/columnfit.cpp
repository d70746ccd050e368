#include "widgets/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace aos::form {
namespace {

// Below this a cut text shows too little to be told from another.
constexpr int kNarrowest = 48;

// Refits its table's columns, once for a burst of changes, after the events that caused them.
class ColumnFitter final : public QObject
{
public:
    ColumnFitter(QTableView *table, int spareColumn)
        : QObject(table)
        , m_table(table)
        , m_spareColumn(spareColumn)
    {
        m_refit.setSingleShot(true);
        m_refit.setInterval(0);
        connect(&m_refit, &QTimer::timeout, this, &ColumnFitter::fit);
        table->viewport()->installEventFilter(this);
        QHeaderView *header = table->horizontalHeader();
        header->setStretchLastSection(false);
        connect(header, &QHeaderView::sectionResized, this, [this] {
            if (!m_fitting && m_table->horizontalHeader()->isVisible() && m_table->horizontalHeader()->underMouse())
                m_userSized = true;
        });
        QAbstractItemModel *model = table->model();
        const auto refit = [this] { m_refit.start(); };
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        m_refit.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_refit.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        if (m_userSized)
            return;
        const QList<int> widths = fittedColumnWidths(neededColumnWidths(m_table), m_table->viewport()->width(),
                                                     m_spareColumn);
        m_fitting = true;
        for (int column = 0; column < widths.size(); ++column)
            m_table->setColumnWidth(column, widths[column]);
        m_fitting = false;
    }

    QTableView *m_table;
    int m_spareColumn;
    QTimer m_refit;
    bool m_fitting = false;
    bool m_userSized = false;
};

} // namespace

QList<int> fittedColumnWidths(const QList<int> &needed, int available, int spareColumn)
{
    QList<int> widths = needed;
    const int total = std::accumulate(needed.begin(), needed.end(), 0);
    if (total <= available) {
        if (spareColumn >= 0 && spareColumn < widths.size())
            widths[spareColumn] += available - total;
        return widths;
    }
    // The common width the widest columns are cut to: the largest at which all fit.
    QList<int> widestFirst = needed;
    std::sort(widestFirst.begin(), widestFirst.end(), std::greater<>());
    int narrower = total; // what the columns narrower than the cut need
    int cut = kNarrowest;
    for (int count = 1; count <= widestFirst.size(); ++count) {
        narrower -= widestFirst[count - 1];
        const int level = (available - narrower) / count;
        const int next = count < widestFirst.size() ? widestFirst[count] : 0;
        if (level >= next) {
            cut = std::max(level, kNarrowest);
            break;
        }
    }
    for (int &width : widths)
        width = std::min(width, cut);
    return widths;
}

QList<int> neededColumnWidths(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    // The table view keeps its override of the measure protected; the item view's is public.
    const QAbstractItemView *view = table;
    QList<int> needed;
    for (int column = 0; column < header->count(); ++column)
        needed.append(std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)));
    return needed;
}

void fitColumnsToContents(QTableView *table, int spareColumn)
{
    new ColumnFitter(table, spareColumn);
}

} // namespace aos::form
