#pragma once
// The dispensing view's own copy of the last answer to its own query: R
// tanks by D days. The view keeps it so that "刷新" and the export show that
// answer even after the pickers changed, and a new view starts with an empty
// one.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace quarnel {
struct DispensingTable;
}

namespace quarnel::ui {

namespace dispensing {

struct DispensingCopy {
  int rows = 0;                    // R
  int days = 0;                    // D
  std::vector<QString> tankNames;  // R names
  std::vector<int32_t> totals;     // R x D, row by row

  int32_t Total(int row, int day) const { return totals[static_cast<size_t>(row) * days + day]; }
  bool Empty() const { return rows == 0 || days == 0; }
};

// What an answer's table holds.
DispensingCopy CopyOf(const quarnel::DispensingTable& table);

// The label of day i of a range starting on start: "MM.dd".
QString DayLabel(QDate start, int day);

// The table's texts: "序号", "罐号", then one day label per day.
QStringList HeaderTexts(const DispensingCopy& copy, QDate start);
// Column 0 the row number from 1, column 1 the tank name, then the totals.
QString CellText(const DispensingCopy& copy, int row, int column);

}  // namespace dispensing

}  // namespace quarnel::ui
