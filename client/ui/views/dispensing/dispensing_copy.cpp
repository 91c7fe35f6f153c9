/*
 * Turns a decoded answer into the view's flat copy and formats the texts read from it. CopyOf
 * clamps the tank and day counts to the table's limits and lays the totals out row by row;
 * HeaderTexts and CellText then read that layout.
 */
#include "ui/views/dispensing/dispensing_copy.h"

#include <QStringList>
#include <algorithm>

#include "core/datacenter/dispensing_summary.h"

namespace quarnel::ui {

namespace dispensing {

DispensingCopy CopyOf(const quarnel::DispensingTable& table) {
  DispensingCopy copy;
  // A negative count becomes 0 and a count above the limit becomes the limit, so the loops below
  // run at most the limit's number of rows and days.
  copy.rows = std::clamp<int>(table.tanks, 0, quarnel::DispensingTable::kMaxTanks);
  copy.days = std::clamp<int>(table.days, 0, quarnel::DispensingTable::kMaxDays);
  copy.tankNames.reserve(static_cast<size_t>(copy.rows));
  copy.totals.reserve(static_cast<size_t>(copy.rows) * copy.days);
  for (int r = 0; r < copy.rows; ++r) {
    copy.tankNames.push_back(QString::fromStdString(table.labels[static_cast<size_t>(r)]));
    const auto& amounts = table.amounts[static_cast<size_t>(r)];
    // Only the first days amounts of each tank are kept, so tank r's day d lands at index r * days
    // + d, which is the index Total reads.
    copy.totals.insert(copy.totals.end(), amounts.begin(), amounts.begin() + copy.days);
  }
  return copy;
}

QString DayLabel(QDate start, int day) { return start.addDays(day).toString(QStringLiteral("MM.dd")); }

QStringList HeaderTexts(const DispensingCopy& copy, QDate start) {
  QStringList texts{QStringLiteral("序号"), QStringLiteral("罐号")};
  for (int i = 0; i < copy.days; ++i) texts << DayLabel(start, i);
  return texts;
}

QString CellText(const DispensingCopy& copy, int row, int column) {
  if (column == 0) return QString::number(row + 1);
  if (column == 1) return copy.tankNames[static_cast<size_t>(row)];
  // Column 2 is day 0, so column c shows Total(row, c - 2).
  return QString::number(copy.Total(row, column - 2));
}

}  // namespace dispensing

}  // namespace quarnel::ui
