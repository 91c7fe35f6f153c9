#pragma once
// The fixed-size records of the data-server link and the application
// commands, built from and read into the server's model (their layouts are
// in protocol/record_layouts.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/record_layouts.h"
#include "store/fleet_model.h"

namespace sandrel {

struct TableStamp {
  uint16_t first = 0;
  uint16_t second = 0;
  bool operator==(const TableStamp&) const = default;
};

// Stamps identify a record (first) and its change (second) in table polls.
TableStamp DeviceStamp(const Device& device);
TableStamp AccountStamp(const Account& account);

// 208-byte GprsBaseInfo.
void EncodeGprsBaseInfo(const Device& device, uint8_t* out);
// 72-byte UserBaseInfo: name, contact person (16), company (32), online flag,
// disabled flag, number of assigned devices; stamps at 68 and 70.
void EncodeUserBaseInfo(const Account& account, uint16_t deviceCount, uint8_t* out);
// 472-byte DeviceInfoRecord.
void EncodeDeviceInfoRecord(const Device& device, uint8_t* out);
// 832-byte UserInfoRecord. The password is never sent back: its field stays empty.
void EncodeUserInfoRecord(const Account& account, const std::vector<InstrumentId>& devices, uint8_t* out);

// A UserInfoRecord as sent by the user dialog.
struct UserInfoRequest {
  std::string name;
  std::string password;  // empty: keep the current one
  std::string company;
  std::string contact;
  std::string phone;
  uint16_t dosDate = 0;
  std::vector<InstrumentId> devices;
};
enum class DecodeFault { kNone, kBadText, kTooManyDevices };
std::optional<UserInfoRequest> DecodeUserInfoRecord(const uint8_t* in, DecodeFault* fault);

// The 172-byte device settings of the device dialog.
struct DeviceSettings {
  InstrumentId instrumentId{};
  std::string address;
  std::string company;
  std::string phone;
  std::string description;
  std::string tankNo;
  std::string mortarType;
  std::string site;
  int32_t alarmWeight = 0;
};
std::optional<DeviceSettings> DecodeDeviceSettings(const uint8_t* in);

}  // namespace sandrel
