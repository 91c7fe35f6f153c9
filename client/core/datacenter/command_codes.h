#pragma once
// Codes of the application commands carried through the library's mailbox,
// and the numbers of the notifications the views receive.
#include <array>
#include <cstdint>

namespace quarnel {

enum CommandCode : int32_t {
  CMD_DEVICE_INFO = 0x2003,
  CMD_USER_INFO = 0x2005,
  CMD_DELETE_USER = 0x2006,
  CMD_SET_USER_INFO = 0x2007,
  CMD_SET_PASSWORD = 0x2008,
  CMD_SET_DEVICE_INFO = 0x200A,
  CMD_DISPENSING_SUMMARY = 0x215B,
  CMD_WEIGHT_HISTORY = 0x215D,
};

// The answer poll fetches the codes in this order.
inline constexpr std::array<int32_t, 8> kPolledCommands = {
    CMD_DEVICE_INFO,     CMD_USER_INFO,       CMD_DELETE_USER,        CMD_SET_USER_INFO,
    CMD_SET_PASSWORD,    CMD_SET_DEVICE_INFO, CMD_DISPENSING_SUMMARY, CMD_WEIGHT_HISTORY,
};

enum NotificationNumber : int32_t {
  NOTIFY_MAP_SEARCH = 0x1423,
  NOTIFY_LOCATE_DEVICE = 0x1425,
  NOTIFY_STATUS = 0x1426,
  NOTIFY_DEVICE_INFO = 0x2403,
  NOTIFY_USER_INFO = 0x2405,
  NOTIFY_DELETED_USER_UNKNOWN = 0x2406,
  NOTIFY_USER_INFO_SET = 0x2407,
  NOTIFY_PASSWORD_SET = 0x2408,
  NOTIFY_DEVICE_INFO_SET = 0x240A,
  NOTIFY_DISPENSING = 0x255B,
  NOTIFY_WEIGHT_HISTORY = 0x255D,
};

enum StatusKind : int32_t {
  STATUS_FAILURE = 1,  // failures and alarms
  STATUS_SUCCESS = 2,
};

// Batches of the two information queries.
inline constexpr int kQueryBatch = 32;

}  // namespace quarnel
