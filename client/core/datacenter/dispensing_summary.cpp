#include "core/datacenter/dispensing_summary.h"

#include <algorithm>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"

namespace quarnel {

std::vector<uint8_t> DispensingRequest(const DispensingRequestRange& range,
                                       const std::vector<std::string>& tankNumbers) {
  std::vector<uint8_t> data(12 + 8 * tankNumbers.size(), 0);
  pelmark::PutU16(data.data(), range.firstYear);
  data[2] = range.firstMonth;
  data[3] = range.firstDay;
  pelmark::PutI32(data.data() + 8, range.dayCount);
  for (size_t i = 0; i < tankNumbers.size(); ++i)
    pelmark::WriteGbkFieldLossy(data.data() + 12 + 8 * i, 8, tankNumbers[i]);
  return data;
}

void DispensingTable::Decode(const uint8_t* data, size_t dataSize) {
  const int32_t announcedTanks = dataSize >= 4 ? pelmark::GetI32(data) : 0;
  const int32_t announcedDays = dataSize >= 8 ? pelmark::GetI32(data + 4) : 0;
  // Wire positions follow the announced n; only the table's share is kept.
  const size_t wireTanks = static_cast<size_t>(std::max(announcedTanks, 0));
  const size_t wireDays = static_cast<size_t>(std::max(announcedDays, 0));
  tanks = static_cast<int32_t>(std::min<size_t>(wireTanks, kMaxTanks));
  days = static_cast<int32_t>(std::min<size_t>(wireDays, kMaxDays));

  for (int i = 0; i < kMaxTanks; ++i) {
    labels[i].clear();
    amounts[i].fill(0);
  }
  for (int32_t i = 0; i < tanks; ++i) {
    const size_t at = 8 + 8 * static_cast<size_t>(i);
    if (at + 8 > dataSize) break;
    labels[i] = pelmark::ReadGbkFieldLossy(data + at, 8);
  }
  const size_t amountsAt = 8 + 8 * wireTanks;
  for (int32_t j = 0; j < days; ++j) {
    for (int32_t i = 0; i < tanks; ++i) {
      const size_t at = amountsAt + 4 * (static_cast<size_t>(j) * wireTanks + static_cast<size_t>(i));
      if (at < amountsAt || at + 4 > dataSize) continue;  // also guards the size_t wrap
      amounts[i][j] = pelmark::GetI32(data + at);
    }
  }
}

}  // namespace quarnel
