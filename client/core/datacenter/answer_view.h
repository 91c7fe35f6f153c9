#pragma once
// An answer as GetChanelCmd leaves it in the answer buffer: u32 payload
// length L at 0, u32 result at 4, a 32-byte credential echo at 8 and the
// answer data from byte 40. The view never reaches past the bytes the fetch
// wrote, whatever L announces.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "protocol/byte_order.h"

namespace quarnel {

struct AnswerView {
  static constexpr int kHeaderSize = 40;

  int32_t result = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;

  // fetched: the fetch's return value (L + 8); capacity: the buffer's size.
  // Returns false for anything below 40, which is no answer.
  static bool From(const uint8_t* buffer, int fetched, size_t capacity, AnswerView& out) {
    if (fetched < kHeaderSize || capacity < static_cast<size_t>(kHeaderSize)) return false;
    const size_t announced = pelmark::GetU32(buffer);
    const size_t written = std::min(static_cast<size_t>(fetched) - 8, capacity - 8);
    const size_t payload = std::min(announced, written);
    out.result = static_cast<int32_t>(pelmark::GetU32(buffer + 4));
    out.data = buffer + kHeaderSize;
    out.dataSize = payload > 32 ? payload - 32 : 0;
    return true;
  }
};

}  // namespace quarnel
