/*
 * Keeps the leading columns of a report list in view during sideways scrolling by laying a second
 * table view over the list's left edge. Both views share one model and one selection model, and
 * the overlay hides every column from the frozen count onward. Header resize signals copy the
 * frozen column widths and all row heights into the overlay. The two vertical scroll bars drive
 * each other, so rows stay aligned. The overlay's geometry is set again on every resize, geometry
 * update and column change, because its width is the sum of the list's frozen column widths.
 */
#include "ui/views/dispensing/frozen_columns_table.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quarnel::ui {

FrozenColumnsTable::FrozenColumnsTable(int frozenColumns, QWidget* parent)
    : ReportTable(parent), frozenColumns_(frozenColumns), frozen_(new QTableView(this)) {
  // The overlay takes no focus, so keys always reach the list itself. Its scroll bars are off
  // because the list's bars drive it, and its widths are fixed because they only follow the list's
  // header.
  frozen_->setObjectName(QStringLiteral("frozenColumns"));
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->horizontalHeader()->setSectionsClickable(false);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setWordWrap(false);
  // Both views scroll vertically per pixel, so a shared scroll-bar value means the same pixel
  // offset and rows line up exactly.
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  // Lowering the list's viewport below the overlay lets the overlay paint over the left edge of
  // the scrolling cells.
  viewport()->stackUnder(frozen_);

  // Only resizes of frozen columns concern the overlay; widening a day column leaves it untouched.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (logical < frozenColumns_) {
      frozen_->setColumnWidth(logical, size);
      PlaceFrozenPart();
    }
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int size) { frozen_->setRowHeight(logical, size); });
  // The two bars feed each other without looping, because setValue with the bar's current value
  // emits no valueChanged.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
}

void FrozenColumnsTable::setModel(QAbstractItemModel* model) {
  ReportTable::setModel(model);
  frozen_->setModel(model);
  // Runs after the overlay's setModel, which gives it a fresh selection model; replacing it makes
  // a selection made in either part show in both.
  frozen_->setSelectionModel(selectionModel());
  // A new answer rebuilds every column.
  connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsTable::FollowColumns);
  connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenColumnsTable::FollowColumns);
  FollowColumns();
}

void FrozenColumnsTable::FollowColumns() {
  if (!model()) return;
  for (int c = 0; c < model()->columnCount(); ++c) {
    frozen_->setColumnHidden(c, c >= frozenColumns_);
    if (c < frozenColumns_) frozen_->setColumnWidth(c, columnWidth(c));
  }
  PlaceFrozenPart();
}

int FrozenColumnsTable::FrozenWidth() const {
  int width = 0;
  // A model with fewer columns than the frozen count adds only the widths it has; with no model
  // the width is 0.
  const int shown = model() ? std::min(frozenColumns_, model()->columnCount()) : 0;
  for (int c = 0; c < shown; ++c) width += columnWidth(c);
  return width;
}

void FrozenColumnsTable::PlaceFrozenPart() {
  // The overlay starts where the viewport starts, past the vertical header when it is shown and
  // past the frame.
  const int x = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + frameWidth();
  // The height includes the horizontal header, so the overlay's own header covers the list's
  // header over the frozen columns.
  frozen_->setGeometry(x, frameWidth(), FrozenWidth(), viewport()->height() + horizontalHeader()->height());
  frozen_->setVisible(FrozenWidth() > 0);
}

void FrozenColumnsTable::resizeEvent(QResizeEvent* event) {
  ReportTable::resizeEvent(event);
  PlaceFrozenPart();
}

void FrozenColumnsTable::updateGeometries() {
  ReportTable::updateGeometries();
  PlaceFrozenPart();
}

// Moving left onto a column hidden under the frozen part scrolls it out.
QModelIndex FrozenColumnsTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = ReportTable::moveCursor(cursorAction, modifiers);
  // Example: scroll value 300, frozen width 105, and the new cell's left edge at 40 under the
  // overlay; the value becomes 300+40-105=235, so the cell starts at the overlay's right edge.
  if (cursorAction == MoveLeft && current.column() >= frozenColumns_ &&
      visualRect(current).left() < FrozenWidth())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - FrozenWidth());
  return current;
}

// The frozen columns are always in view: only the others scroll sideways.
void FrozenColumnsTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // An index in a frozen column causes no scrolling at all, not even vertical.
  if (index.column() >= frozenColumns_) ReportTable::scrollTo(index, hint);
}

}  // namespace quarnel::ui
