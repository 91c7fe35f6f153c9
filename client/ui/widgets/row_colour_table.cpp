#include "ui/widgets/row_colour_table.h"

#include <QHeaderView>

#include "ui/widgets/row_colour_delegate.h"

namespace quarnel::ui {

RowColourTable::RowColourTable(QWidget* parent)
    : QTableView(parent), delegate_(new RowColourDelegate(rowColours_, this)) {
  setItemDelegate(delegate_);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
}

void RowColourTable::SetRowColour(int row, const QColor& colour) {
  rowColours_.insert(row, colour);
  viewport()->update();
}

QColor RowColourTable::TextColourOf(const QModelIndex& index) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // Ask the delegate, so that what is reported is what gets drawn.
  delegate_->initStyleOption(&option, index);
  return option.palette.color(QPalette::Text);
}

void RowColourTable::ShowWholeRow(int row) {
  executeDelayedItemsLayout();
  updateGeometries();
  scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

}  // namespace quarnel::ui
