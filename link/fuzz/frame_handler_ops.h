#pragma once
// The input format of frame_handler_fuzz, shared with the seed generator: a
// list of operations on one session, each an opcode byte and its operands.
//
//   kFrame: u8 cmd choice (index into kFrameCommands, else u16 cmd follows),
//           u16 result, u8 seq choice (0: seq of the last request, 1: that
//           + 1, else u32 seq follows), u8 echo choice (0: the session's own
//           credentials, 1: a wrong password, else 32 raw bytes follow),
//           u16 length, that many payload bytes behind the echo.
//   kStep:  u16 milliseconds to advance the clock, then one worker step.
//   kSetChanel: u16 code, u8 length, the data.
//   kGetChanel: u16 code.
//   kRead:  u8 which read (0: the counts, 1: a device by slot and by its
//           id, 2: a user by slot and by its name), u16 slot.
//   kFrameBySocket: as kFrame, but sent to the session's socket in
//           scrambled datagrams of 512 bytes, then one worker step.
//   kDatagram: u16 length (up to 1024), that many bytes sent to the
//           session's socket as datagrams, then one worker step.
#include <cstdint>

namespace pelmark::fuzz {

enum FrameHandlerOp : uint8_t {
  kFrame = 0,
  kStep = 1,
  kSetChanel = 2,
  kGetChanel = 3,
  kRead = 4,
  kFrameBySocket = 5,
  kDatagram = 6,
  kOpCount = 7
};

inline constexpr uint16_t kFrameCommands[] = {0x2001, 0x2002, 0x2004, 0x2101, 0x2102, 0x2008, 0x200A, 0x200F};
inline constexpr uint8_t kFrameCommandCount = sizeof kFrameCommands / sizeof kFrameCommands[0];

inline constexpr const char* kFuzzUser = "fuzzuser";
inline constexpr const char* kFuzzPassword = "fuzzpass";

}  // namespace pelmark::fuzz
