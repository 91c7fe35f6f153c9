#pragma once
// The four operations of the two-list dialogs (the device list's column
// chooser, the user editor's device lists) on plain lists of entries.
#include <QStringList>

namespace quarnel::ui {

namespace list_transfer {

// "↑↑" / "↓↓": the entry at row changes places with its neighbour above
// (below) unless it is the first (last). Returns the entry's row afterwards;
// a row that is not an entry changes nothing and is returned as it is.
int MoveUp(QStringList& entries, int row);
int MoveDown(QStringList& entries, int row);

// "=>" / "<=" and the double clicks: the entry at mark leaves `from` and is
// appended to `to`. False (nothing moved) when mark is not an entry.
bool MoveAcross(QStringList& from, int mark, QStringList& to);

// Where the source list's mark goes after its entry at mark left: the entry
// that took its row, or the new last one; -1 when the list is empty.
int MarkAfterRemoval(int mark, int entriesLeft);

}  // namespace list_transfer

}  // namespace quarnel::ui
