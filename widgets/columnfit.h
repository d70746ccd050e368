#pragma once

#include <QList>

class QTableView;

// Table columns as wide as what they show, so that nothing is cut short while there is room.
namespace aos::form {

// Widths for columns whose contents need `needed` pixels each, in `available` pixels: each
// column gets what it needs and `spareColumn` what is left over. When the room is short, the
// widest columns give up width alike, down to one common width, so that the narrow ones
// (numbers, dates, years) stay whole and only the longest texts are cut.
QList<int> fittedColumnWidths(const QList<int> &needed, int available, int spareColumn);

// Keeps the columns of `table` fitted to their contents and captions (see
// fittedColumnWidths()) as its rows change and as it is resized, until the user sizes a
// column by hand.
void fitColumnsToContents(QTableView *table, int spareColumn);

// What the columns of `table` need, each the widest of its caption and its rows.
QList<int> neededColumnWidths(const QTableView *table);

} // namespace aos::form
