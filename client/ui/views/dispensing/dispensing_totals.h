#pragma once
// The sums the dispensing table shows beside the answer: a "合计" column with
// each tank's total over the days and a "合计" row with each day's total over
// the tanks, the grand total where they meet. Summed in 64 bits: 500 tanks of
// 45 days of 32-bit totals do not fit in 32. The export holds the answer
// only.
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/views/dispensing/dispensing_copy.h"

namespace quarnel::ui {

namespace dispensing {

inline const QString kTotalText = QStringLiteral("合计");

struct DispensingTotals {
  std::vector<int64_t> perTank;  // R
  std::vector<int64_t> perDay;   // D
  int64_t all = 0;
};

DispensingTotals TotalsOf(const DispensingCopy& copy);

// Whether the table shows the sums: a tank and a day at least.
bool ShowsTotals(const DispensingCopy& copy);

}  // namespace dispensing

}  // namespace quarnel::ui
