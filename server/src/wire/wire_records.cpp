#include "wire/wire_records.h"

#include <cstring>

#include "codec/commands.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"

namespace sandrel {
namespace {

using pelmark::PutF32;
using pelmark::PutU16;
using pelmark::PutU32;
using pelmark::WriteGbkField;

// Status byte: 1 while the tank is at or below its alarm weight (a faulty
// reading above 10,000,000 kg never counts as low).
uint8_t AlarmState(const Device& d) { return d.weight >= 0 && d.weight <= d.alarmWeight ? 1 : 0; }

bool ReadField(const uint8_t* in, size_t width, std::string& out) {
  auto text = pelmark::ReadGbkField(in, width);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

}  // namespace

TableStamp DeviceStamp(const Device& device) {
  return {static_cast<uint16_t>(device.id), static_cast<uint16_t>(device.revision)};
}

TableStamp AccountStamp(const Account& account) {
  return {static_cast<uint16_t>(account.id), static_cast<uint16_t>(account.revision)};
}

void EncodeGprsBaseInfo(const Device& d, uint8_t* out) {
  namespace f = pelmark::gprs_base_info;
  std::memset(out, 0, pelmark::kGprsBaseInfoSize);
  std::memcpy(out, d.instrumentId.data(), d.instrumentId.size());
  WriteGbkField(out + f::kAddress, f::kAddressWidth, d.address);
  out[f::kOnline] = d.online ? 1 : 0;
  out[f::kLongOffline] = d.longOffline ? 1 : 0;
  out[f::kDetailTracking] = 0;  // no detail records are kept for any device
  out[f::kDeviceFlag] = 1;      // instrument generation
  out[f::kDeviceStatus] = AlarmState(d);
  PutU32(out + f::kRemaining, static_cast<uint32_t>(d.weight));
  PutF32(out + f::kCoordX, d.latitude);
  PutF32(out + f::kCoordY, d.longitude);
  WriteGbkField(out + f::kTankNo, f::kTankNoWidth, d.tankNo);
  WriteGbkField(out + f::kSiteName, f::kSiteNameWidth, d.site);
  WriteGbkField(out + f::kCompanyName, f::kCompanyNameWidth, d.company);
  WriteGbkField(out + f::kDescription, f::kDescriptionWidth, d.description);
  WriteGbkField(out + f::kContactPhone, f::kContactPhoneWidth, d.phone);
  PutU32(out + f::kAlarmWeight, static_cast<uint32_t>(d.alarmWeight));
  PutU32(out + f::kCapacity, d.capacity);
  const TableStamp stamp = DeviceStamp(d);
  PutU16(out + f::kStampFirst, stamp.first);
  PutU16(out + f::kStampSecond, stamp.second);
}

void EncodeUserBaseInfo(const Account& a, uint16_t deviceCount, uint8_t* out) {
  namespace f = pelmark::user_base_info;
  std::memset(out, 0, pelmark::kUserBaseInfoSize);
  WriteGbkField(out + f::kName, f::kNameWidth, a.name);
  WriteGbkField(out + f::kContactPerson, f::kContactPersonWidth, a.contact);
  WriteGbkField(out + f::kCompanyName, f::kCompanyNameWidth, a.company);
  out[f::kOnline] = a.online ? 1 : 0;
  out[f::kDisabled] = a.disabled ? 1 : 0;
  PutU16(out + f::kDeviceCount, deviceCount);
  const TableStamp stamp = AccountStamp(a);
  PutU16(out + f::kStampFirst, stamp.first);
  PutU16(out + f::kStampSecond, stamp.second);
}

void EncodeDeviceInfoRecord(const Device& d, uint8_t* out) {
  namespace f = pelmark::device_info_record;
  std::memset(out, 0, pelmark::kDeviceInfoRecordSize);
  std::memcpy(out, d.instrumentId.data(), d.instrumentId.size());
  WriteGbkField(out + f::kCompanyName, f::kCompanyNameWidth, d.company);
  WriteGbkField(out + f::kAddress, f::kAddressWidth, d.address);
  WriteGbkField(out + f::kContactPhone, f::kContactPhoneWidth, d.phone);
  PutU32(out + f::kTime, static_cast<uint32_t>(d.infoTime));
  out[f::kOnline] = d.online ? 1 : 0;
  out[f::kLongOffline] = d.longOffline ? 1 : 0;
  out[f::kDeviceStatus] = AlarmState(d);
  WriteGbkField(out + f::kDescription, f::kDescriptionWidth, d.description);
  WriteGbkField(out + f::kMortarType, f::kMortarTypeWidth, d.mortarType);
  PutU32(out + f::kAlarmWeight, static_cast<uint32_t>(d.alarmWeight));
  WriteGbkField(out + f::kTankNo, f::kTankNoWidth, d.tankNo);
  WriteGbkField(out + f::kSiteName, f::kSiteNameWidth, d.site);
}

void EncodeUserInfoRecord(const Account& a, const std::vector<InstrumentId>& devices, uint8_t* out) {
  namespace f = pelmark::user_info_record;
  std::memset(out, 0, pelmark::kUserInfoRecordSize);
  WriteGbkField(out + f::kName, f::kNameWidth, a.name);
  WriteGbkField(out + f::kCompanyName, f::kCompanyNameWidth, a.company);
  WriteGbkField(out + f::kContactPerson, f::kContactPersonWidth, a.contact);
  WriteGbkField(out + f::kContactPhone, f::kContactPhoneWidth, a.phone);
  PutU16(out + f::kChangeDate, a.changeDate);
  out[f::kOnline] = a.online ? 1 : 0;
  const size_t count = std::min<size_t>(devices.size(), kMaxAssignedDevices);
  PutU16(out + f::kDeviceCount, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i)
    std::memcpy(out + f::kDevices + pelmark::kInstrumentIdSize * i, devices[i].data(), pelmark::kInstrumentIdSize);
}

std::optional<UserInfoRequest> DecodeUserInfoRecord(const uint8_t* in, DecodeFault* fault) {
  namespace f = pelmark::user_info_record;
  *fault = DecodeFault::kNone;
  UserInfoRequest r;
  if (!ReadField(in + f::kName, f::kNameWidth, r.name) ||
      !ReadField(in + f::kPassword, f::kPasswordWidth, r.password) ||
      !ReadField(in + f::kCompanyName, f::kCompanyNameWidth, r.company) ||
      !ReadField(in + f::kContactPerson, f::kContactPersonWidth, r.contact) ||
      !ReadField(in + f::kContactPhone, f::kContactPhoneWidth, r.phone)) {
    *fault = DecodeFault::kBadText;
    return std::nullopt;
  }
  r.dosDate = pelmark::GetU16(in + f::kChangeDate);
  const int count = pelmark::GetU16(in + f::kDeviceCount);
  if (count > kMaxAssignedDevices) {
    *fault = DecodeFault::kTooManyDevices;
    return std::nullopt;
  }
  r.devices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    std::memcpy(r.devices[static_cast<size_t>(i)].data(), in + f::kDevices + pelmark::kInstrumentIdSize * i,
                pelmark::kInstrumentIdSize);
  return r;
}

std::optional<DeviceSettings> DecodeDeviceSettings(const uint8_t* in) {
  namespace f = pelmark::device_settings;
  DeviceSettings s;
  std::memcpy(s.instrumentId.data(), in, pelmark::kInstrumentIdSize);
  if (!ReadField(in + f::kAddress, f::kAddressWidth, s.address) ||
      !ReadField(in + f::kCompanyName, f::kCompanyNameWidth, s.company) ||
      !ReadField(in + f::kContactPhone, f::kContactPhoneWidth, s.phone) ||
      !ReadField(in + f::kDescription, f::kDescriptionWidth, s.description) ||
      !ReadField(in + f::kTankNo, f::kTankNoWidth, s.tankNo) ||
      !ReadField(in + f::kMortarType, f::kMortarTypeWidth, s.mortarType) ||
      !ReadField(in + f::kSiteName, f::kSiteNameWidth, s.site))
    return std::nullopt;
  s.alarmWeight = pelmark::GetI32(in + f::kAlarmWeight);
  return s;
}

}  // namespace sandrel
