#pragma once

#include <QList>

class QTableView;

// Table columns as wide as what they show, so that nothing is cut short while there is room.
namespace aos::form {

// Widths for columns whose contents need `needed` pixels each, in `available` pixels: each
// column gets what it needs and `spareColumn` what is left over. When the room is short, the
// short columns (numbers, dates, years) stay whole and the long texts give up width alike,
// the widest first, down to one common width: only the longest texts are cut.
QList<int> fittedColumnWidths(const QList<int> &needed, int available, int spareColumn);

enum class WindowWidth {
    AsItIs,
    GrowToFit, // when the table is first shown, its window widens for the columns, within the screen
};

// Keeps the columns of `table` fitted to their contents and captions (see
// fittedColumnWidths()) as its rows change and as it is resized, until the user sizes a
// column by hand. A hidden table is fitted when it is shown.
void fitColumnsToContents(QTableView *table, int spareColumn, WindowWidth windowWidth = WindowWidth::AsItIs);

// What the columns of `table` need, each the widest of its caption (without the blanks that
// centre it) and its rows.
QList<int> neededColumnWidths(const QTableView *table);

} // namespace aos::form
