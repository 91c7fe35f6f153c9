#include "core/store/device_sources.h"

#include <cstring>

#include "core/settings/codepage.h"
#include "core/store/instrument_id.h"

namespace quarnel {
namespace {

uint32_t LoadU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
         (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

int32_t LoadI32(const uint8_t* at) { return static_cast<int32_t>(LoadU32(at)); }

double LoadF32(const uint8_t* at) {
  const uint32_t bits = LoadU32(at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Offsets in the live device record.
namespace live {
constexpr size_t kAddress = 8, kAddressWidth = 32;
constexpr size_t kOnline = 40, kLongOffline = 41, kDetailTracking = 42, kDeviceFlag = 44;
constexpr size_t kDeviceStatus = 55, kRemaining = 56, kCoordX = 60, kCoordY = 64;
constexpr size_t kTankNo = 68, kTankNoWidth = 8;
constexpr size_t kSiteName = 76, kSiteNameWidth = 32;
constexpr size_t kCompanyName = 108, kCompanyNameWidth = 32;
constexpr size_t kDescription = 140, kDescriptionWidth = 32;
constexpr size_t kContactPhone = 172, kContactPhoneWidth = 16;
constexpr size_t kAlarmWeight = 188;
}  // namespace live

// Offsets in the device information record.
namespace info {
constexpr size_t kCompanyName = 8, kCompanyNameWidth = 32;
constexpr size_t kAddress = 40, kAddressWidth = 32;
constexpr size_t kContactPhone = 88, kContactPhoneWidth = 16;
constexpr size_t kTime = 104;
constexpr size_t kOnline = 112, kLongOffline = 113, kDeviceStatus = 115;
constexpr size_t kDescription = 372, kDescriptionWidth = 32;
constexpr size_t kMortarType = 404, kMortarTypeWidth = 8;
constexpr size_t kAlarmWeight = 416;
constexpr size_t kTankNo = 420, kTankNoWidth = 8;
constexpr size_t kSiteName = 428, kSiteNameWidth = 32;
}  // namespace info

}  // namespace

LocalSeconds LiveRowTime() { return MakeLocalTime(2000, 1, 1, 1, 1, 1); }

LiveValues LiveValuesOf(const uint8_t* r) {
  LiveValues values;
  values.instrumentId = InstrumentIdText(r);
  values.coordX = LoadF32(r + live::kCoordX);
  values.coordY = LoadF32(r + live::kCoordY);
  values.remaining = LoadI32(r + live::kRemaining);
  values.online = r[live::kOnline] != 0;
  return values;
}

DeviceRecord RecordFromLive(const uint8_t* r) {
  DeviceRecord d;
  d.tankNo = ReadTextField(r + live::kTankNo, live::kTankNoWidth);
  d.companyName = ReadTextField(r + live::kCompanyName, live::kCompanyNameWidth);
  d.siteName = ReadTextField(r + live::kSiteName, live::kSiteNameWidth);
  d.remaining = LoadI32(r + live::kRemaining);
  d.alarmWeight = LoadI32(r + live::kAlarmWeight);
  d.stateText = d.alarmWeight >= d.remaining ? kStateLow : kStateNormal;
  d.contactPhone = ReadTextField(r + live::kContactPhone, live::kContactPhoneWidth);
  d.timeStamp = DeviceTime::At(LiveRowTime());
  d.instrumentId = InstrumentIdText(r);
  d.deviceStatus = r[live::kDeviceStatus];
  d.coordX = LoadF32(r + live::kCoordX);
  d.coordY = LoadF32(r + live::kCoordY);
  d.description = ReadTextField(r + live::kDescription, live::kDescriptionWidth);
  d.online = r[live::kOnline] == 1;
  d.address = ReadTextField(r + live::kAddress, live::kAddressWidth);
  d.longOffline = r[live::kLongOffline];
  d.detailTracking = r[live::kDetailTracking];
  d.deviceFlag = r[live::kDeviceFlag];
  return d;
}

DeviceRecord RecordFromInfo(const uint8_t* r, const LocalTimeConverter& toLocal) {
  DeviceRecord d;
  d.tankNo = ReadTextField(r + info::kTankNo, info::kTankNoWidth);
  d.companyName = ReadTextField(r + info::kCompanyName, info::kCompanyNameWidth);
  d.siteName = ReadTextField(r + info::kSiteName, info::kSiteNameWidth);
  d.mortarType = ReadTextField(r + info::kMortarType, info::kMortarTypeWidth);
  d.contactPhone = ReadTextField(r + info::kContactPhone, info::kContactPhoneWidth);
  d.timeStamp = DeviceTime::At(toLocal(LoadU32(r + info::kTime)));
  d.instrumentId = InstrumentIdText(r);
  d.deviceStatus = r[info::kDeviceStatus];
  d.description = ReadTextField(r + info::kDescription, info::kDescriptionWidth);
  d.online = r[info::kOnline] == 1;
  d.address = ReadTextField(r + info::kAddress, info::kAddressWidth);
  d.longOffline = r[info::kLongOffline];
  d.alarmWeight = LoadI32(r + info::kAlarmWeight);
  return d;
}

bool InfoOnlineForUpdate(const uint8_t* r) { return r[info::kOnline] != 0; }

}  // namespace quarnel
