#pragma once
// Draws every cell in the text colour that its row index has been given;
// rows without a colour keep the view's default text colour.
#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

namespace quarnel::ui {

class RowColourDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit RowColourDelegate(const QHash<int, QColor>& colours, QObject* parent = nullptr);

 // Public so that the list can report the colour a cell is drawn in.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  const QHash<int, QColor>& colours_;
};

}  // namespace quarnel::ui
