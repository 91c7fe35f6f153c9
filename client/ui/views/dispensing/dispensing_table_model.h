#pragma once
// The dispensing table as the report list shows it: "序号", "罐号" and one
// column per day, one row per tank, every cell centred; then the "合计"
// column and the "合计" row, in bold, when there is a tank and a day.
#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>

#include "ui/views/dispensing/dispensing_copy.h"
#include "ui/views/dispensing/dispensing_totals.h"

namespace quarnel::ui {

class DispensingTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces every row and column.
  void Show(const dispensing::DispensingCopy& copy, QDate start);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString TotalCellText(int row, int column) const;

  dispensing::DispensingCopy copy_;
  dispensing::DispensingTotals totals_;
  QStringList headers_;
};

}  // namespace quarnel::ui
