/*
 * Table model over a shared user list that it holds but never changes. SetUsers swaps the list in
 * and clears every tick. rowCount follows the list, while columnCount stays zero until
 * SetColumnsShown(true), so rows can exist yet show nothing. Display text and ticked names both
 * come from CellText, so they always agree. Ticks live in ticked_, one flag per row and parallel
 * to the list.
 */
#include "ui/views/user_list/user_list_model.h"

#include <array>
#include <memory>

namespace quarnel::ui {

namespace {

// Built on first use; the order must match CellText's cases 0 to 6.
const std::array<QString, UserListModel::kColumnCount>& Headers() {
  static const std::array<QString, UserListModel::kColumnCount> headers = {
      QStringLiteral("序号"),     QStringLiteral("用户名"),   QStringLiteral("公司名称"),    QStringLiteral("联系人"),
      QStringLiteral("联系电话"), QStringLiteral("设备总数"), QStringLiteral("用户是否在线")};
  return headers;
}

}  // namespace

// Starts from an empty list, so users_ is never null and rowCount works before the first SetUsers.
UserListModel::UserListModel(QObject* parent)
    : QAbstractTableModel(parent), users_(std::make_shared<const quarnel::UserList>()) {}

// A reset is needed because columnCount changes with this flag and attached views must query their
// layout again.
void UserListModel::SetColumnsShown(bool shown) {
  beginResetModel();
  columnsShown_ = shown;
  endResetModel();
}

void UserListModel::SetUsers(quarnel::UserListPtr users) {
  beginResetModel();
  // A null list becomes an empty one, which keeps the never-null rule of users_.
  users_ = users ? std::move(users) : std::make_shared<const quarnel::UserList>();
  // The ticks are resized to the new row count and all cleared, so a tick never moves to another
  // account that lands on the same row.
  ticked_.assign(users_->users.size(), false);
  endResetModel();
}

QString UserListModel::NameAt(int row) const {
  // This gives empty while the columns are hidden, even when rows exist; NameAt(-1) also gives
  // empty, which callers use for "no current row".
  if (!columnsShown_ || row < 0 || row >= rowCount()) return {};
  return CellText(kNameColumn, row, UserAt(row));
}

QStringList UserListModel::TickedNames() const {
  QStringList names;
  // ticked_ has exactly rowCount() entries because SetUsers resizes it together with the list.
  for (int row = 0; row < rowCount(); ++row)
    if (ticked_[static_cast<size_t>(row)]) names << CellText(kNameColumn, row, UserAt(row));
  return names;
}

QString UserListModel::CellText(int column, int row, const quarnel::UserAccount& u) {
  switch (column) {
    // The row is 0-based but is shown 1-based: row 0 shows "1". Any column outside 0 to 6 falls
    // through to an empty string.
    case 0: return QString::number(row + 1);
    case 1: return QString::fromStdString(u.name);
    case 2: return QString::fromStdString(u.companyName);
    case 3: return QString::fromStdString(u.contactPerson);
    case 4: return QString::fromStdString(u.contactPhone);
    case 5: return QString::number(u.deviceCount);
    case 6: return u.online ? QStringLiteral("在线") : QStringLiteral("离线");
  }
  return {};
}

int UserListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(users_->users.size());
}

int UserListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !columnsShown_ ? 0 : kColumnCount;
}

QVariant UserListModel::data(const QModelIndex& index, int role) const {
  // With the columns hidden, columnCount() is 0, so every index fails here and nothing is shown.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const size_t row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole: return CellText(index.column(), index.row(), UserAt(index.row()));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
      // Only column 0 carries a check box; in other columns the check-state role stays empty.
      if (index.column() == 0) return ticked_[row] ? Qt::Checked : Qt::Unchecked;
      return {};
  }
  return {};
}

bool UserListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only check-state edits of column 0 on an existing row are accepted; all other edits return
  // false.
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= rowCount()) return false;
  // Any value other than Qt::Checked, PartiallyChecked included, clears the tick.
  ticked_[static_cast<size_t>(index.row())] = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags UserListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers are empty, and so is every section past columnCount(), so no header text
  // shows while the columns are hidden.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return Headers()[static_cast<size_t>(section)];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

}  // namespace quarnel::ui
