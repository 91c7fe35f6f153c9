#include "ui/widgets/row_colour_delegate.h"

namespace quarnel::ui {

RowColourDelegate::RowColourDelegate(const QHash<int, QColor>& colours, QObject* parent)
    : QStyledItemDelegate(parent), colours_(colours) {}

void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const auto found = colours_.constFind(index.row());
  if (found == colours_.constEnd()) return;
  option->palette.setColor(QPalette::Text, *found);
  option->palette.setColor(QPalette::HighlightedText, *found);
}

}  // namespace quarnel::ui
