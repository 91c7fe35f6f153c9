#include "ui/widgets/list_transfer.h"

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

}  // namespace list_transfer

}  // namespace quarnel::ui
