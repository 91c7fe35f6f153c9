#pragma once
// The order in which the answers of the application commands are polled, and
// the numbers of the notifications the views receive. The command codes
// themselves are the protocol's (protocol/app_command_codes.h).
#include <array>
#include <cstdint>

#include "protocol/app_command_codes.h"

namespace quarnel {

// The answer poll fetches the codes in this order.
inline constexpr std::array<int32_t, 8> kPolledCommands = {
    pelmark::CMD_DEVICE_INFO,     pelmark::CMD_USER_INFO,        pelmark::CMD_DELETE_USER,
    pelmark::CMD_SET_USER_INFO,   pelmark::CMD_SET_PASSWORD,     pelmark::CMD_SET_DEVICE_INFO,
    pelmark::CMD_DISPENSING_SUMMARY, pelmark::CMD_WEIGHT_HISTORY,
};

enum NotificationNumber : int32_t {
  NOTIFY_STATUS = 0x1426,
  // The kept alarms changed: one was raised, cleared or acknowledged.
  NOTIFY_ALARMS = 0x1427,
  // A device refresh published a changed device snapshot.
  NOTIFY_DEVICES = 0x1428,
  // One of the operator's requests ended (Notification::end).
  NOTIFY_REQUEST_END = 0x1429,
  // A line for the status log only (Notification::statusText): the notifier
  // writes it and delivers it to no one.
  NOTIFY_LOG_LINE = 0x142A,
  // The link state changed (Notification::link).
  NOTIFY_LINK = 0x142B,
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

// Batches of the two information queries: 32 entries, fewer after a batch
// was lost (down to 4), back to 32 by doubling after answered batches.
inline constexpr int kQueryBatch = 32;
inline constexpr int kSmallestQueryBatch = 4;
inline constexpr int kBatchResends = 3;
inline constexpr int kAnsweredBatchesToGrow = 3;

}  // namespace quarnel
