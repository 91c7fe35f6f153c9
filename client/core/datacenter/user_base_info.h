#pragma once
// One user of the library's user table (72 bytes); bytes 0-15 hold the user
// name, the key of the user information query.
#include <array>
#include <cstdint>

#include "protocol/record_layouts.h"

namespace quarnel {

struct UserBaseInfo {
  static constexpr int kSize = pelmark::kUserBaseInfoSize;
  static constexpr int kNameWidth = pelmark::user_base_info::kNameWidth;
  std::array<uint8_t, kSize> bytes{};

  const uint8_t* NameField() const { return bytes.data() + pelmark::user_base_info::kName; }
};

}  // namespace quarnel
