#include "codec/frame.h"

#include <cstring>

#include "protocol/byte_order.h"
#include "codec/checksum.h"

namespace pelmark {
namespace {

constexpr uint8_t kMarker[4] = {0xEF, 0xCD, 0xAB, 0x89};

// Drops the first n bytes of the buffer.
void Discard(uint8_t* buffer, int& count, int n) {
  if (n <= 0) return;
  if (n >= count) {
    count = 0;
    return;
  }
  std::memmove(buffer, buffer + n, static_cast<size_t>(count - n));
  count -= n;
}

int FindMarker(const uint8_t* buffer, int lastStart) {
  for (int pos = 0; pos <= lastStart;) {
    const void* hit = std::memchr(buffer + pos, kMarker[0], static_cast<size_t>(lastStart - pos + 1));
    if (!hit) return -1;
    pos = static_cast<int>(static_cast<const uint8_t*>(hit) - buffer);
    if (GetU32(buffer + pos) == FRAME_MAGIC) return pos;
    ++pos;
  }
  return -1;
}

}  // namespace

int BuildFrame(uint8_t* dst, uint16_t cmd, uint16_t result, uint32_t seq, const uint8_t* payload,
               int payloadLength) {
  if (!dst || seq == 0 || payloadLength < 0 || (payloadLength > 0 && !payload)) return 0;
  PutU32(dst, FRAME_MAGIC);
  PutU32(dst + 4, static_cast<uint32_t>(payloadLength));
  PutU16(dst + 8, cmd);
  PutU16(dst + 10, result);
  PutU32(dst + 12, seq);
  PutU16(dst + 16, FrameChecksum(dst, kFrameHeaderSize));
  if (payloadLength > 0) std::memcpy(dst + kFramePayloadOffset, payload, static_cast<size_t>(payloadLength));
  const int crcAt = kFramePayloadOffset + payloadLength;
  PutU16(dst + crcAt, FrameChecksum(dst, static_cast<size_t>(crcAt)));
  return payloadLength + kFrameOverhead;
}

bool ExtractFrame(uint8_t* buffer, int& count, uint8_t* dst, int& delivered, int maxLength) {
  delivered = 0;
  if (!buffer || !dst || maxLength <= 0) return false;
  if (count < 0) count = 0;
  if (count < kFrameOverhead) return false;

  const int at = FindMarker(buffer, count - kFrameOverhead);
  if (at < 0) {
    std::memmove(buffer, buffer + count - 4, 4);
    count = 4;
    return false;
  }
  // The bytes before the marker go in every case; they are discarded
  // together with what follows, in one move of the buffer.
  const uint8_t* frame = buffer + at;
  const int available = count - at;

  const int32_t length = static_cast<int32_t>(GetU32(frame + 4));
  if (length < 0 || length > maxLength || GetU16(frame + 16) != FrameChecksum(frame, kFrameHeaderSize)) {
    Discard(buffer, count, at + 4);
    return count > 0;
  }
  const int64_t total = int64_t{length} + kFrameOverhead;
  if (available < total) {
    Discard(buffer, count, at);
    return false;
  }
  const int crcAt = kFramePayloadOffset + length;
  if (GetU16(frame + crcAt) != FrameChecksum(frame, static_cast<size_t>(crcAt))) {
    Discard(buffer, count, at + 4);
    return count > 0;
  }
  if (total <= maxLength) {
    std::memcpy(dst, frame, static_cast<size_t>(total));
    delivered = static_cast<int>(total);
  }
  Discard(buffer, count, at + static_cast<int>(total));
  return count > 0;
}

FrameHeader ReadFrameHeader(const uint8_t* frame) {
  return FrameHeader{static_cast<int32_t>(GetU32(frame + 4)), GetU16(frame + 8), GetU16(frame + 10),
                     GetU32(frame + 12)};
}

}  // namespace pelmark
