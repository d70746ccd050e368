#include "widgets/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace aos::form {
namespace {

// Below this a cut text shows too little to be told from another.
constexpr int kNarrowest = 48;
// Columns that need no more than this (a date and time, a count, a mark) are never cut.
constexpr int kShortColumn = 140;

// Refits its table's columns, once for a burst of changes, after the events that caused them.
class ColumnFitter final : public QObject
{
public:
    ColumnFitter(QTableView *table, int spareColumn, WindowWidth windowWidth)
        : QObject(table)
        , m_table(table)
        , m_spareColumn(spareColumn)
        , m_mayGrowWindow(windowWidth == WindowWidth::GrowToFit)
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
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_refit.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        // A hidden table measures nothing: measuring loads its fonts, for a window made at
        // start-up perhaps never shown. Its showing fits it.
        if (m_userSized || !m_table->isVisible())
            return;
        const QList<int> needed = neededColumnWidths(m_table);
        const int available = m_table->viewport()->width();
        if (m_mayGrowWindow) {
            // Once only: a window the user narrows afterwards stays as narrow as they made it.
            m_mayGrowWindow = false;
            if (growWindowBy(std::accumulate(needed.begin(), needed.end(), 0) - available))
                return; // the table's resize fits it again
        }
        const QList<int> widths = fittedColumnWidths(needed, available, m_spareColumn);
        m_fitting = true;
        for (int column = 0; column < widths.size(); ++column)
            m_table->setColumnWidth(column, widths[column]);
        m_fitting = false;
    }

    // Widens the table's window by up to `shortfall` pixels, as far as its screen allows.
    // Returns whether it did.
    bool growWindowBy(int shortfall)
    {
        QWidget *window = m_table->window();
        if (shortfall <= 0 || !window->screen())
            return false;
        const int room = window->screen()->availableGeometry().width() - window->frameGeometry().width();
        const int width = std::min(window->width() + std::min(shortfall, room), window->maximumWidth());
        if (width <= window->width())
            return false;
        window->resize(width, window->height());
        return true;
    }

    QTableView *m_table;
    int m_spareColumn;
    bool m_mayGrowWindow;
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
    // The short columns stay whole; the long ones are cut to the largest common width at
    // which all fit, the narrower of them keeping their own.
    int room = available;
    QList<int> longest;
    for (const int width : needed) {
        if (width <= kShortColumn)
            room -= width;
        else
            longest.append(width);
    }
    std::sort(longest.begin(), longest.end(), std::greater<>());
    int narrower = std::accumulate(longest.begin(), longest.end(), 0);
    int cut = kNarrowest;
    for (int count = 1; count <= longest.size(); ++count) {
        narrower -= longest[count - 1];
        const int level = (room - narrower) / count;
        const int next = count < longest.size() ? longest[count] : 0;
        if (level >= next) {
            cut = std::max(level, kNarrowest);
            break;
        }
    }
    for (int &width : widths) {
        if (width > kShortColumn)
            width = std::min(width, cut);
    }
    return widths;
}

QList<int> neededColumnWidths(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    // The table view keeps its override of the measure protected; the item view's is public.
    const QAbstractItemView *view = table;
    const QFontMetrics headerMetrics(header->font());
    QList<int> needed;
    for (int column = 0; column < header->count(); ++column) {
        // Blanks that centre a caption may be cut.
        const QString caption = table->model()->headerData(column, Qt::Horizontal).toString();
        const int blanks = headerMetrics.horizontalAdvance(caption)
                           - headerMetrics.horizontalAdvance(caption.trimmed());
        needed.append(std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column) - blanks));
    }
    return needed;
}

void fitColumnsToContents(QTableView *table, int spareColumn, WindowWidth windowWidth)
{
    new ColumnFitter(table, spareColumn, windowWidth);
}

} // namespace aos::form
