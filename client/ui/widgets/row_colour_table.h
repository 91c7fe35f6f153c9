#pragma once
// A report list whose rows each have a text colour of their own. The colour
// belongs to the row index, not to what the row holds: inserting or removing
// rows does not move the colours, and a colour set for a row that does not
// exist yet applies once a row with that index appears.
#include <QColor>
#include <QHash>
#include <QTableView>

namespace quarnel::ui {

class RowColourDelegate;

class RowColourTable : public QTableView {
  Q_OBJECT
 public:
  explicit RowColourTable(QWidget* parent = nullptr);

  void SetRowColour(int row, const QColor& colour);
  // The colour a row is drawn in: its own, or the view's default text colour.
  QColor TextColourOf(const QModelIndex& index) const;
  // Scrolls a row just added into view, whole: the view lays out the new
  // rows first (it would otherwise scroll within the range it had before).
  void ShowWholeRow(int row);

 private:
  QHash<int, QColor> rowColours_;
  RowColourDelegate* delegate_;
};

}  // namespace quarnel::ui
