#pragma once
// The 20-byte and 256-byte device records that the server hands out once.
// 20 bytes: instrument ID, u32 time (Unix seconds), i32 weight (kg), u8
// event, u8 online flag, u16 event number. 256 bytes: the same 20 bytes, u32
// capacity, i32 alarm weight, a 32-byte GBK message, zeros.
#include <cstdint>
#include <string>
#include <vector>

#include "store/fleet_model.h"

namespace sandrel {

enum class DeviceEvent : uint8_t { kReading = 0, kRefill = 1, kLowMaterial = 2, kOnline = 3, kOffline = 4 };

std::vector<uint8_t> ShortEventRecord(const Device& d, DeviceEvent event, int64_t time, uint16_t number);
std::vector<uint8_t> LongEventRecord(const Device& d, DeviceEvent event, int64_t time, uint16_t number,
                                     const std::string& utf8Message);

}  // namespace sandrel
