#pragma once
// 0x215B: the daily dispensing totals of the user's tanks over up to 45 days.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

struct DispensingRequestRange {
  uint16_t firstYear = 0;
  uint8_t firstMonth = 0;
  uint8_t firstDay = 0;
  // First and last day included; 0 or negative when the last is before the first.
  int32_t dayCount = 0;
};

// 12 + 8 * n bytes: the range, then the tank numbers in device-list order.
std::vector<uint8_t> DispensingRequest(const DispensingRequestRange& range,
                                       const std::vector<std::string>& tankNumbers);

// The model's fixed dispensing table: room for every tank the link's device
// table can hold; one request names at most kTanksPerRequest of them.
struct DispensingTable {
  static constexpr int kMaxTanks = 800;
  static constexpr int kTanksPerRequest = 500;
  static constexpr int kMaxDays = 45;

  int32_t tanks = 0;  // n
  int32_t days = 0;   // m
  std::array<std::string, kMaxTanks> labels;
  std::array<std::array<int32_t, kMaxDays>, kMaxTanks> amounts{};  // [tank][day]

  // Fills the table from answer data: n and m at 0 and 4, n labels of 8
  // bytes, then the amounts day by day. Keeps what fits: at most 800 tanks
  // and 45 days, a negative count as 0, and nothing read past dataSize (an
  // amount the answer does not carry stays 0).
  void Decode(const uint8_t* data, size_t dataSize);
};

}  // namespace quarnel
