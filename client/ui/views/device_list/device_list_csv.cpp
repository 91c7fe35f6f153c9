/*
 * Collects what a table view shows as rows of strings: first the header titles, then each row the
 * view does not hide. Columns follow their visual order, and hidden sections are left out.
 * WriteCsvFile then writes these rows for the export.
 */
#include "ui/views/device_list/device_list_csv.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>

namespace quarnel::ui {

std::vector<quarnel::CsvRow> ShownTableRows(const QTableView& table) {
  const QAbstractItemModel* model = table.model();
  const QHeaderView& header = *table.horizontalHeader();
  std::vector<int> columns;  // logical, in the order shown
  // Walking visual positions and mapping each to its logical index keeps dragged columns where the
  // operator put them.
  for (int visual = 0; visual < header.count(); ++visual) {
    const int logical = header.logicalIndex(visual);
    if (!header.isSectionHidden(logical)) columns.push_back(logical);
  }
  std::vector<quarnel::CsvRow> rows;
  if (!model) return rows;
  rows.reserve(static_cast<size_t>(model->rowCount()) + 1);
  quarnel::CsvRow titles;
  for (int c : columns) titles.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
  rows.push_back(std::move(titles));
  for (int r = 0; r < model->rowCount(); ++r) {
    // Rows are read in the model's own order, and those hidden on the view itself are skipped.
    if (table.isRowHidden(r)) continue;
    quarnel::CsvRow row;
    row.reserve(columns.size());
    for (int c : columns) row.push_back(model->index(r, c).data().toString().toStdString());
    rows.push_back(std::move(row));
  }
  return rows;
}

QString ExportShownTable(const QString& path, const QTableView& table) {
  // QFile::encodeName converts the path to the local 8-bit encoding for the std::string interface.
  return QString::fromStdString(quarnel::WriteCsvFile(QFile::encodeName(path).toStdString(), ShownTableRows(table)));
}

}  // namespace quarnel::ui
