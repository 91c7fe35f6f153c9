/*
 * A table model over one DispensingCopy. Show swaps in the copy, its sums and its header texts
 * inside a model reset, and the counts and data read only those three. Cells on the sums row or
 * sums column go to TotalCellText; every other cell goes to CellText.
 */
#include "ui/views/dispensing/dispensing_table_model.h"

#include <QFont>

namespace quarnel::ui {

void DispensingTableModel::Show(const dispensing::DispensingCopy& copy, QDate start) {
  beginResetModel();
  copy_ = copy;
  totals_ = dispensing::TotalsOf(copy_);
  headers_ = dispensing::HeaderTexts(copy_, start);
  // The 合计 column follows the day columns only when there is a day, so D days give D + 3 columns:
  // 45 days give 48.
  if (copy_.days > 0) headers_ << dispensing::kTotalText;
  endResetModel();
}

int DispensingTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // The sums row is added only with a tank and a day. A copy with days but no tanks still has the
  // 合计 header column, but it gets no rows.
  return copy_.rows + (dispensing::ShowsTotals(copy_) ? 1 : 0);
}

int DispensingTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

// Row R is the "合计" row, column D + 2 the "合计" column.
QString DispensingTableModel::TotalCellText(int row, int column) const {
  const int totalColumn = copy_.days + 2;
  // On the sums row, column 0 is blank, column 1 holds the label, the last column holds the grand
  // total, and day column c holds the sum of day c - 2.
  if (row == copy_.rows) {
    if (column == 0) return {};
    if (column == 1) return dispensing::kTotalText;
    if (column == totalColumn) return QString::number(totals_.all);
    return QString::number(totals_.perDay[static_cast<size_t>(column - 2)]);
  }
  // Any other row reaching here is a tank row in the sums column.
  return QString::number(totals_.perTank[static_cast<size_t>(row)]);
}

QVariant DispensingTableModel::data(const QModelIndex& index, int role) const {
  // Cells past the rows or the header columns get nothing.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= headers_.size()) return {};
  // A cell is a sum when it lies on row R or on column D + 2; for 3 tanks by 2 days, that is row 3
  // or column 4.
  const bool total = index.row() == copy_.rows || index.column() == copy_.days + 2;
  if (role == Qt::DisplayRole)
    return total ? TotalCellText(index.row(), index.column())
                 : dispensing::CellText(copy_, index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::FontRole && total) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  return {};
}

QVariant DispensingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

}  // namespace quarnel::ui
