#include "ui/frame/status_list_model.h"

StatusListModel::StatusListModel(QList<QPixmap> kindIcons, QObject* parent)
    : QAbstractTableModel(parent), kindIcons_(std::move(kindIcons)) {}

int StatusListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatusListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant StatusListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& row = rows_.at(index.row());
  if (role == Qt::DisplayRole) return index.column() == 0 ? row.time : row.text;
  if (role == Qt::DecorationRole && index.column() == 0) {
    const int image = static_cast<int>(row.kind);
    if (image < kindIcons_.size()) return kindIcons_.at(image);
  }
  return {};
}

int StatusListModel::Append(const QString& time, StatusKind kind, const QString& text) {
  const int row = static_cast<int>(rows_.size());
  beginInsertRows({}, row, row);
  rows_.append(Row{time, kind, text});
  endInsertRows();
  return row;
}
