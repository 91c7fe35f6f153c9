#pragma once
// The server's view of accounts and devices, as kept in the database.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sandrel {

using InstrumentId = std::array<uint8_t, 8>;

enum class AccountKind { kBig = 1, kSub = 2, kOrdinary = 3 };

struct Account {
  int64_t id = 0;
  std::string name;
  AccountKind kind = AccountKind::kOrdinary;
  int64_t parentId = 0;  // the big user of a sub-user, else 0
  std::string company;
  std::string contact;
  std::string phone;
  bool disabled = false;
  uint32_t userLimit = 0;  // sub-users a big user may hold
  int64_t lastLogin = 0;   // Unix seconds of the previous accepted login
  uint16_t changeDate = 0; // DOS date of creation or last change
  int64_t revision = 0;    // global change counter at the last change
  bool online = false;
};

struct Device {
  int64_t id = 0;
  InstrumentId instrumentId{};
  int64_t ownerId = 0;  // the big or ordinary user that owns the tank
  std::string address;
  std::string company;
  std::string site;
  std::string tankNo;
  std::string description;
  std::string phone;
  std::string mortarType;
  int32_t alarmWeight = 0;  // kg
  uint32_t capacity = 0;    // kg
  int32_t weight = 0;       // kg; readings above 10,000,000 are faulty sensors
  float latitude = 0;       // sent as the X coordinate
  float longitude = 0;      // sent as the Y coordinate
  bool online = false;
  bool longOffline = false;
  int64_t infoTime = 0;  // Unix seconds of the last change of the information
  int64_t revision = 0;
};

// One full device list must fit in one frame: (131,052 - 36) / 208 = 629.
inline constexpr int kMaxDevicesPerAccount = 629;
// Sub-users carry at most 80 assigned devices (room in the user record).
inline constexpr int kMaxAssignedDevices = 80;

}  // namespace sandrel
