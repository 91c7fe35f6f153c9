#include "core/datacenter/user_info_record.h"

#include <algorithm>

#include "core/datacenter/little_endian.h"
#include "core/settings/codepage.h"

namespace quarnel {

namespace {

constexpr int kNameAt = 0, kPasswordAt = 16, kCompanyAt = 32, kContactAt = 64, kPhoneAt = 80;
constexpr int kDateAt = 180, kCountAt = 190, kDevicesAt = 192;
// The dialog fills only the first half of the 32-byte company field.
constexpr int kComposedCompanyWidth = 16;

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
  WriteTextField(b + kNameAt, 16, draft.userName);
  WriteTextField(b + kPasswordAt, 16, draft.password);
  WriteTextField(b + kCompanyAt, kComposedCompanyWidth, draft.companyName);
  WriteTextField(b + kContactAt, 16, draft.contactPerson);
  WriteTextField(b + kPhoneAt, 16, draft.contactPhone);
  StoreU16(b + kDateAt, draft.changed.Pack());
  const size_t count = std::min<size_t>(draft.devices.size(), kMaxDevices);
  StoreU16(b + kCountAt, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i)
    std::copy(draft.devices[i].begin(), draft.devices[i].end(), b + kDevicesAt + 8 * i);
  return r;
}

std::string UserInfoRecord::UserName() const { return ReadTextField(bytes.data() + kNameAt, 16); }
std::string UserInfoRecord::Password() const { return ReadTextField(bytes.data() + kPasswordAt, 16); }
std::string UserInfoRecord::CompanyName() const {
  return ReadTextField(bytes.data() + kCompanyAt, 32);
}
std::string UserInfoRecord::ContactPerson() const {
  return ReadTextField(bytes.data() + kContactAt, 16);
}
std::string UserInfoRecord::ContactPhone() const {
  return ReadTextField(bytes.data() + kPhoneAt, 16);
}
DosDate UserInfoRecord::Changed() const { return DosDate::Unpack(LoadU16(bytes.data() + kDateAt)); }

int UserInfoRecord::DeviceCount() const { return LoadU16(bytes.data() + kCountAt); }

std::vector<InstrumentId> UserInfoRecord::Devices() const {
  const int count = std::min(DeviceCount(), kMaxDevices);
  std::vector<InstrumentId> ids;
  ids.reserve(count);
  for (int i = 0; i < count; ++i) ids.push_back(InstrumentIdFromBytes(bytes.data() + kDevicesAt + 8 * i));
  return ids;
}

}  // namespace quarnel
