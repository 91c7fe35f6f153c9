#pragma once
// A value bound to a statement parameter, by the column type it belongs to.
#include <cstdint>
#include <string>
#include <variant>

#include "core/store/device_time.h"

namespace quarnel {

struct YesNo {
  bool value = false;
  friend bool operator==(const YesNo&, const YesNo&) = default;
};

// std::monostate binds SQL NULL; a null DeviceTime binds NULL as well.
using DbValue = std::variant<std::monostate, int64_t, double, std::string, YesNo, DeviceTime>;

}  // namespace quarnel
