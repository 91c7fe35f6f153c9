#pragma once
// A report list whose first columns stay in view while the others scroll
// sideways: a second view of the same model and selection lies over the
// left edge and shows only those columns, scrolled up and down with the
// list and as wide as they are.
#include "ui/widgets/report_table.h"

namespace quarnel::ui {

class FrozenColumnsTable : public ReportTable {
  Q_OBJECT
 public:
  explicit FrozenColumnsTable(int frozenColumns, QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // The view over the left edge.
  QTableView* FrozenPart() const { return frozen_; }
  int FrozenColumns() const { return frozenColumns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;

 private:
  // Shows only the frozen columns, as wide as in the list.
  void FollowColumns();
  void PlaceFrozenPart();
  int FrozenWidth() const;

  int frozenColumns_;
  QTableView* frozen_;
};

}  // namespace quarnel::ui
