/*
 * Builds the text of a tank's pop-up. There are five fixed lines, then a line for a stuck reading,
 * then each non-empty line of the forecast, in that order.
 */
#include "ui/views/map/geo/tank_popup.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

// Thousands separated by commas, as the other views write weights.
std::string Grouped(int64_t value) {
  // Groups the digits of the magnitude. A comma goes before digit i when the count of digits from
  // i on is a multiple of 3. For example, 1234567 becomes "1,234,567".
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string RemainingText(int32_t remaining, uint32_t capacity) {
  if (remaining < 0) return "读数异常";
  std::string text = Grouped(remaining);
  if (capacity == 0) return text + " kg";
  // The division is done in double so it is not truncated: 12345 / 30000 gives 41.15, which rounds
  // to 41%. A zero capacity has already returned above.
  const long percent = std::lround(100.0 * remaining / capacity);
  return text + " / " + Grouped(capacity) + " kg（" + std::to_string(percent) + "%）";
}

std::vector<std::string> PopupLines(const TankMarker& marker) {
  std::vector<std::string> lines = {
      std::string(kTankLabelPrefix) + marker.tankNo,
      "工地：" + marker.site,
      "余量：" + RemainingText(marker.remaining, marker.capacity),
      "状态：" + std::string(StateName(marker.state)),
      std::string("在线：") + (marker.online ? "在线" : "离线"),
  };
  if (marker.stuck) lines.emplace_back("读数长时间未变");
  for (size_t from = 0; from < marker.forecast.size();) {
    // When there is no further '\n', npos is clamped to the size. Setting from to end + 1 then
    // ends the loop. Empty segments, from a leading or doubled '\n', are skipped.
    const size_t end = std::min(marker.forecast.find('\n', from), marker.forecast.size());
    if (end > from) lines.push_back(marker.forecast.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

}  // namespace quarnel
