#pragma once
// The 832-byte user information record: the answer data of 0x2005 and the
// request data of 0x2007.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacenter/instrument_id_parse.h"
#include "core/datacenter/user_info_draft.h"
#include "protocol/record_layouts.h"

namespace quarnel {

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
