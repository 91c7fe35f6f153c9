#include "core/datacenter/user_info_record.h"

#include <algorithm>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/record_layouts.h"

namespace quarnel {

namespace {

namespace f = pelmark::user_info_record;

}  // namespace

uint16_t DosDate::Pack() const {
  const int years = std::clamp(year - 1980, 0, 127);
  return static_cast<uint16_t>((years << 9) | ((month & 0x0F) << 5) | (day & 0x1F));
}

DosDate DosDate::Unpack(uint16_t packed) {
  return {1980 + (packed >> 9), (packed >> 5) & 0x0F, packed & 0x1F};
}

UserInfoRecord UserInfoRecord::Compose(const UserInfoDraft& draft) {
  UserInfoRecord r;
  uint8_t* b = r.bytes.data();
  pelmark::WriteGbkFieldLossy(b + f::kName, f::kNameWidth, draft.userName);
  pelmark::WriteGbkFieldLossy(b + f::kPassword, f::kPasswordWidth, draft.password);
  // The whole field: a company name cut to 16 bytes here would be cut on the
  // server every time a user is saved.
  pelmark::WriteGbkFieldLossy(b + f::kCompanyName, f::kCompanyNameWidth, draft.companyName);
  pelmark::WriteGbkFieldLossy(b + f::kContactPerson, f::kContactPersonWidth, draft.contactPerson);
  pelmark::WriteGbkFieldLossy(b + f::kContactPhone, f::kContactPhoneWidth, draft.contactPhone);
  pelmark::PutU16(b + f::kChangeDate, draft.changed.Pack());
  const size_t count = std::min<size_t>(draft.devices.size(), kMaxDevices);
  pelmark::PutU16(b + f::kDeviceCount, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i)
    std::copy(draft.devices[i].begin(), draft.devices[i].end(), b + f::kDevices + pelmark::kInstrumentIdSize * i);
  return r;
}

std::string UserInfoRecord::UserName() const {
  return pelmark::ReadGbkFieldLossy(bytes.data() + f::kName, f::kNameWidth);
}
std::string UserInfoRecord::Password() const {
  return pelmark::ReadGbkFieldLossy(bytes.data() + f::kPassword, f::kPasswordWidth);
}
std::string UserInfoRecord::CompanyName() const {
  return pelmark::ReadGbkFieldLossy(bytes.data() + f::kCompanyName, f::kCompanyNameWidth);
}
std::string UserInfoRecord::ContactPerson() const {
  return pelmark::ReadGbkFieldLossy(bytes.data() + f::kContactPerson, f::kContactPersonWidth);
}
std::string UserInfoRecord::ContactPhone() const {
  return pelmark::ReadGbkFieldLossy(bytes.data() + f::kContactPhone, f::kContactPhoneWidth);
}
DosDate UserInfoRecord::Changed() const { return DosDate::Unpack(pelmark::GetU16(bytes.data() + f::kChangeDate)); }

int UserInfoRecord::DeviceCount() const { return pelmark::GetU16(bytes.data() + f::kDeviceCount); }

std::vector<InstrumentId> UserInfoRecord::Devices() const {
  const int count = std::min(DeviceCount(), kMaxDevices);
  std::vector<InstrumentId> ids;
  ids.reserve(count);
  for (int i = 0; i < count; ++i)
    ids.push_back(InstrumentIdFromBytes(bytes.data() + f::kDevices + pelmark::kInstrumentIdSize * i));
  return ids;
}

}  // namespace quarnel
