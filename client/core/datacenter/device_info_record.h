#pragma once
// Layout of the 472-byte device information record that answers 0x2003. The
// local device table decodes it; the model only counts and forwards records.
#include "protocol/record_layouts.h"

namespace quarnel {

struct DeviceInfoRecordLayout {
  static constexpr int kSize = pelmark::kDeviceInfoRecordSize;
};

}  // namespace quarnel
