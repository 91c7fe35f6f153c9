#include "ui/views/dispensing/dispensing_table_model.h"

namespace quarnel::ui {

void DispensingTableModel::Show(const dispensing::DispensingCopy& copy, QDate start) {
  beginResetModel();
  copy_ = copy;
  headers_ = dispensing::HeaderTexts(copy_, start);
  endResetModel();
}

int DispensingTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : copy_.rows; }

int DispensingTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant DispensingTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= copy_.rows || index.column() >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return dispensing::CellText(copy_, index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

QVariant DispensingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

}  // namespace quarnel::ui
