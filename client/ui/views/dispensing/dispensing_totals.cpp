/*
 * Sums one copy by tank, by day and overall, each in 64 bits.
 */
#include "ui/views/dispensing/dispensing_totals.h"

namespace quarnel::ui {

namespace dispensing {

DispensingTotals TotalsOf(const DispensingCopy& copy) {
  DispensingTotals totals;
  // std::max keeps a negative count from becoming a huge size.
  totals.perTank.assign(static_cast<size_t>(std::max(copy.rows, 0)), 0);
  totals.perDay.assign(static_cast<size_t>(std::max(copy.days, 0)), 0);
  for (int r = 0; r < copy.rows; ++r)
    for (int d = 0; d < copy.days; ++d) {
      // The amount is widened before it is added, so the sums do not wrap at 32 bits.
      const int64_t amount = copy.Total(r, d);
      totals.perTank[static_cast<size_t>(r)] += amount;
      totals.perDay[static_cast<size_t>(d)] += amount;
      totals.all += amount;
    }
  return totals;
}

bool ShowsTotals(const DispensingCopy& copy) { return copy.rows > 0 && copy.days > 0; }

}  // namespace dispensing

}  // namespace quarnel::ui
