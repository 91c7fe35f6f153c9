#pragma once
// A sub-user as the user editor saves it (0x2007), and the date it carries.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacenter/instrument_id_parse.h"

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

// What the user editor saves.
struct UserInfoDraft {
  std::string userName;
  std::string password;
  std::string companyName;
  std::string contactPerson;
  std::string contactPhone;
  DosDate changed;
  std::vector<InstrumentId> devices;  // at most 80 go out
};

}  // namespace quarnel
