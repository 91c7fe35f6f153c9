#pragma once
// Paints one tile of the remaining-level view in its cell: the tank number
// right-aligned left of a 0-100 bar, drawn as the style draws a progress bar,
// in the low colour at or below the alarm weight. Reads the tile model's
// roles; the tooltip is the model's.
#include <QStyledItemDelegate>

namespace quarnel::ui {

class LevelBarDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quarnel::ui
