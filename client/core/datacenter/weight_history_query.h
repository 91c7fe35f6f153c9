#pragma once
// A history query of one tank (0x215D) and the points of its answer.
#include <cstdint>
#include <string>

#include "core/datacenter/calendar_time.h"

namespace quarnel {

struct WeightHistoryQuery {
  std::string tankNo;
  CalendarTime from;
  CalendarTime to;
};

// One sample of the answer, in answer order.
struct WeightPoint {
  uint32_t weightKg = 0;
  CalendarTime time;

  friend bool operator==(const WeightPoint&, const WeightPoint&) = default;
};

}  // namespace quarnel
