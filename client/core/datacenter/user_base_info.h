#pragma once
// One user of the library's user table (72 bytes); bytes 0-15 hold the user
// name, the key of the user information query.
#include <array>
#include <cstdint>

namespace quarnel {

struct UserBaseInfo {
  static constexpr int kSize = 72;
  static constexpr int kNameWidth = 16;
  std::array<uint8_t, kSize> bytes{};

  const uint8_t* NameField() const { return bytes.data(); }
};

}  // namespace quarnel
