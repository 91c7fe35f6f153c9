#include "ui/widgets/list_transfer.h"

#include <algorithm>

namespace quarnel::ui {

namespace list_transfer {

int MoveUp(QStringList& entries, int row) {
  if (row <= 0 || row >= entries.size()) return row;
  entries.swapItemsAt(row, row - 1);
  return row - 1;
}

int MoveDown(QStringList& entries, int row) {
  if (row < 0 || row + 1 >= entries.size()) return row;
  entries.swapItemsAt(row, row + 1);
  return row + 1;
}

bool MoveAcross(QStringList& from, int mark, QStringList& to) {
  if (mark < 0 || mark >= from.size()) return false;
  to.append(from.takeAt(mark));
  return true;
}

int MarkAfterRemoval(int mark, int entriesLeft) {
  if (entriesLeft <= 0) return -1;
  return std::clamp(mark, 0, entriesLeft - 1);
}

}  // namespace list_transfer

}  // namespace quarnel::ui
