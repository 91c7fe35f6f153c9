#pragma once
// The 832-byte user information record: the answer data of 0x2005 and the
// request data of 0x2007.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacenter/instrument_id_parse.h"
#include "protocol/record_layouts.h"

namespace quarnel {

// Calendar date of bytes 180-181, stored as a little-endian DOS date: year
// since 1980 in bits 15-9, month in bits 8-5, day in bits 4-0.
struct DosDate {
  int year = 1980;
  int month = 1;
  int day = 1;

  uint16_t Pack() const;
  static DosDate Unpack(uint16_t packed);
  bool operator==(const DosDate&) const = default;
};

// What the user dialog composes for 0x2007.
struct UserInfoDraft {
  std::string userName;
  std::string password;
  std::string companyName;
  std::string contactPerson;
  std::string contactPhone;
  DosDate changed;
  std::vector<InstrumentId> devices;  // at most 80 go out
};

struct UserInfoRecord {
  static constexpr int kSize = pelmark::kUserInfoRecordSize;
  static constexpr int kMaxDevices = pelmark::user_info_record::kMaxDevices;
  std::array<uint8_t, kSize> bytes{};

  static UserInfoRecord Compose(const UserInfoDraft& draft);

  std::string UserName() const;
  std::string Password() const;
  std::string CompanyName() const;
  std::string ContactPerson() const;
  std::string ContactPhone() const;
  DosDate Changed() const;
  bool Online() const { return bytes[pelmark::user_info_record::kOnline] == 1; }
  // The count as announced, and the IDs it names, never more than 80.
  int DeviceCount() const;
  std::vector<InstrumentId> Devices() const;
};

}  // namespace quarnel
