#pragma once
// Keeps the device list's column widths and order as the operator leaves
// them, beside the window state in the frame's QSettings: the header's
// saveState for each set of visible columns (so the order dragged and every
// width come back exactly), and the width of each column by its header (so
// a column keeps its width when the chooser changes which are shown).
#include <QHeaderView>
#include <QSettings>
#include <QStringList>
#include <optional>

namespace quarnel::ui {

class ColumnLayoutStore {
 public:
  ColumnLayoutStore(QSettings& settings, QString group);

  // The width last left to the column with this header.
  std::optional<int> WidthOf(const QString& header) const;
  // Remembers the header's widths and its state for these visible headers
  // (in logical order).
  void Remember(const QHeaderView& header, const QStringList& headers);
  // Restores the state remembered for exactly these headers; false when
  // there is none (or it does not fit).
  bool Restore(QHeaderView& header, const QStringList& headers) const;

 private:
  QSettings& settings_;
  QString group_;
};

}  // namespace quarnel::ui
