#pragma once
// Result codes of the server's replies (0 is success). The README lists them.
#include <cstdint>

namespace sandrel::result {

inline constexpr uint16_t kOk = 0;
inline constexpr uint16_t kWrongPassword = 0x81;
inline constexpr uint16_t kUnknownUser = 0x82;
inline constexpr uint16_t kDisabledUser = 0x83;
inline constexpr uint16_t kBadLength = 0x90;        // data length does not fit the command
inline constexpr uint16_t kBadText = 0x91;          // a text field is not valid GBK or is empty
inline constexpr uint16_t kNotBigUser = 0x92;       // the command needs a big user
inline constexpr uint16_t kNotYourSubUser = 0x93;   // the name is not a sub-user of the caller
inline constexpr uint16_t kUnknownDevice = 0x94;    // the device is not one of the caller's
inline constexpr uint16_t kUnknownTank = 0x95;      // the tank number is not one of the caller's
inline constexpr uint16_t kTooManyDays = 0x96;      // a dispensing query of more than 45 days
inline constexpr uint16_t kBadTimeRange = 0x97;     // a date that cannot be read, or end before start
inline constexpr uint16_t kUserLimitReached = 0x98; // the big user has no room for another sub-user
inline constexpr uint16_t kTooManyDevices = 0x99;   // more than 80 assigned devices, or the list is long
inline constexpr uint16_t kDuplicateTank = 0x9A;    // the tank number is taken by another tank
inline constexpr uint16_t kBadValue = 0x9B;         // a negative alarm weight, a password of bad length
inline constexpr uint16_t kNameTaken = 0x9C;        // the name belongs to another account
inline constexpr uint16_t kUnknownCommand = 0x9F;
inline constexpr uint16_t kStorageFailure = 0xA0;   // the database refused the change

}  // namespace sandrel::result
