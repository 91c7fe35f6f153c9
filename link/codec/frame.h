#pragma once
// Frame builder and the extractor that cuts frames out of a sender's bytes.
#include <cstdint>

#include "codec/commands.h"

namespace pelmark {

// Writes header, header CRC, payload and frame CRC to dst (which holds at
// least payloadLength + 20 bytes) and returns the total length; 0 when dst is
// missing, seq is 0, or a positive length comes without a payload.
int BuildFrame(uint8_t* dst, uint16_t cmd, uint16_t result, uint32_t seq, const uint8_t* payload,
               int payloadLength);

// One step over the bytes buffered for one sender. buffer and count are
// updated in place. A complete valid frame of at most maxLength bytes is
// copied to dst with its length in delivered (0 when none was). Returns true
// when bytes remain after a frame or a false marker was removed; callers
// repeat while it returns true.
bool ExtractFrame(uint8_t* buffer, int& count, uint8_t* dst, int& delivered, int maxLength);

// Header fields of a frame of at least 20 bytes.
struct FrameHeader {
  int32_t length;
  uint16_t cmd;
  uint16_t result;
  uint32_t seq;
};
FrameHeader ReadFrameHeader(const uint8_t* frame);

}  // namespace pelmark
