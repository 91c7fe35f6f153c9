#include "wire/device_events.h"

#include <cstring>

#include "codec/commands.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"

namespace sandrel {

std::vector<uint8_t> ShortEventRecord(const Device& d, DeviceEvent event, int64_t time, uint16_t number) {
  std::vector<uint8_t> r(pelmark::kShortRecordSize, 0);
  std::memcpy(r.data(), d.instrumentId.data(), 8);
  pelmark::PutU32(r.data() + 8, static_cast<uint32_t>(time));
  pelmark::PutU32(r.data() + 12, static_cast<uint32_t>(d.weight));
  r[16] = static_cast<uint8_t>(event);
  r[17] = d.online ? 1 : 0;
  pelmark::PutU16(r.data() + 18, number);
  return r;
}

std::vector<uint8_t> LongEventRecord(const Device& d, DeviceEvent event, int64_t time, uint16_t number,
                                     const std::string& utf8Message) {
  std::vector<uint8_t> r(pelmark::kLongRecordSize, 0);
  const auto head = ShortEventRecord(d, event, time, number);
  std::memcpy(r.data(), head.data(), head.size());
  pelmark::PutU32(r.data() + 20, d.capacity);
  pelmark::PutU32(r.data() + 24, static_cast<uint32_t>(d.alarmWeight));
  pelmark::WriteGbkField(r.data() + 28, 32, utf8Message);
  return r;
}

}  // namespace sandrel
