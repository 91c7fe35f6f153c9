#pragma once
// Codes of the application commands that the client sends through the link's
// channel and the data server answers (the link's own codes are in
// codec/commands.h).
#include <cstdint>

namespace pelmark {

inline constexpr uint16_t CMD_DEVICE_INFO = 0x2003;
inline constexpr uint16_t CMD_USER_INFO = 0x2005;
inline constexpr uint16_t CMD_DELETE_USER = 0x2006;
inline constexpr uint16_t CMD_SET_USER_INFO = 0x2007;
inline constexpr uint16_t CMD_SET_PASSWORD = 0x2008;  // watched by the link's session as well
inline constexpr uint16_t CMD_SET_DEVICE_INFO = 0x200A;
inline constexpr uint16_t CMD_DISPENSING_SUMMARY = 0x215B;
inline constexpr uint16_t CMD_WEIGHT_HISTORY = 0x215D;

}  // namespace pelmark
