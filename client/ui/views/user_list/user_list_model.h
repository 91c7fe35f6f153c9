#pragma once
// The user list of UserListView: one row per account of the core's user
// list, in its order, with a check box in the first column. Without the
// right to manage users the list has no columns (its rows stay invisible).
// Refilling the list clears the ticks.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "core/datacenter/user_account.h"

namespace quarnel::ui {

class UserListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kColumnCount = 7;
  static constexpr int kNameColumn = 1;

  explicit UserListModel(QObject* parent = nullptr);

  void SetColumnsShown(bool shown);
  // The rows follow this list (held, not copied); null counts as empty.
  void SetUsers(quarnel::UserListPtr users);
  const quarnel::UserListPtr& Users() const { return users_; }
  // The name in column 1 of the row; empty when there is none.
  QString NameAt(int row) const;
  // The names of the ticked rows, in row order.
  QStringList TickedNames() const;
  static QString CellText(int column, int row, const quarnel::UserAccount& user);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const quarnel::UserAccount& UserAt(int row) const { return users_->users[static_cast<size_t>(row)]; }

  bool columnsShown_ = false;
  quarnel::UserListPtr users_;  // never null
  std::vector<bool> ticked_;
};

}  // namespace quarnel::ui
