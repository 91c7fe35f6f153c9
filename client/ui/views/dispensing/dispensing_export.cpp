/*
 * Turns the view's copy into CSV lines and hands them to WriteCsvFile. The header comes first,
 * then one line per tank. ExportTo returns the reason text that WriteCsvFile gives.
 */
#include "ui/views/dispensing/dispensing_export.h"

#include <QFile>

namespace quarnel::ui {

namespace dispensing {

std::vector<quarnel::CsvRow> ExportRows(const DispensingCopy& copy, QDate start) {
  std::vector<quarnel::CsvRow> rows;
  // One line per tank plus the header line.
  rows.reserve(static_cast<size_t>(copy.rows) + 1);
  quarnel::CsvRow header{"序号", "罐号"};
  for (int i = 0; i < copy.days; ++i) header.push_back(DayLabel(start, i).toStdString());
  rows.push_back(std::move(header));
  for (int r = 0; r < copy.rows; ++r) {
    quarnel::CsvRow row;
    row.reserve(static_cast<size_t>(copy.days) + 2);
    row.push_back(std::to_string(r + 1));
    row.push_back(copy.tankNames[static_cast<size_t>(r)].toStdString());
    for (int j = 0; j < copy.days; ++j) row.push_back(std::to_string(copy.Total(r, j)));
    rows.push_back(std::move(row));
  }
  return rows;
}

QString ExportTo(const QString& path, const DispensingCopy& copy, QDate start) {
  // encodeName gives the path in the local file system's 8-bit encoding, so a Chinese name such as
  // the default one reaches the file layer as bytes it can open.
  return QString::fromStdString(quarnel::WriteCsvFile(QFile::encodeName(path).toStdString(), ExportRows(copy, start)));
}

}  // namespace dispensing

}  // namespace quarnel::ui
