#include "wire_records.h"

#include <cstring>

#include "codec/byte_order.h"
#include "codec/commands.h"
#include "gbk_text.h"

namespace sandrel {
namespace {

using pelmark::PutU16;
using pelmark::PutU32;

void PutFloat(uint8_t* dst, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(dst, bits);
}

// Status byte: 1 while the tank is at or below its alarm weight (a faulty
// reading above 10,000,000 kg never counts as low).
uint8_t AlarmState(const Device& d) { return d.weight >= 0 && d.weight <= d.alarmWeight ? 1 : 0; }

bool ReadField(const uint8_t* in, size_t width, std::string& out) {
  auto text = ReadGbkField(in, width);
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
  std::memset(out, 0, pelmark::kGprsBaseInfoSize);
  std::memcpy(out, d.instrumentId.data(), d.instrumentId.size());
  WriteGbkField(out + 8, 32, d.address);
  out[40] = d.online ? 1 : 0;
  out[41] = d.longOffline ? 1 : 0;
  out[42] = 0;  // no detail records are kept for any device
  out[44] = 1;  // instrument generation
  out[55] = AlarmState(d);
  PutU32(out + 56, static_cast<uint32_t>(d.weight));
  PutFloat(out + 60, d.latitude);
  PutFloat(out + 64, d.longitude);
  WriteGbkField(out + 68, 8, d.tankNo);
  WriteGbkField(out + 76, 32, d.site);
  WriteGbkField(out + 108, 32, d.company);
  WriteGbkField(out + 140, 32, d.description);
  WriteGbkField(out + 172, 16, d.phone);
  PutU32(out + 188, static_cast<uint32_t>(d.alarmWeight));
  PutU32(out + 196, d.capacity);
  const TableStamp stamp = DeviceStamp(d);
  PutU16(out + 204, stamp.first);
  PutU16(out + 206, stamp.second);
}

void EncodeUserBaseInfo(const Account& a, uint16_t deviceCount, uint8_t* out) {
  std::memset(out, 0, pelmark::kUserBaseInfoSize);
  WriteGbkField(out, 16, a.name);
  WriteGbkField(out + 16, 16, a.contact);
  WriteGbkField(out + 32, 32, a.company);
  out[64] = a.online ? 1 : 0;
  out[65] = a.disabled ? 1 : 0;
  PutU16(out + 66, deviceCount);
  const TableStamp stamp = AccountStamp(a);
  PutU16(out + 68, stamp.first);
  PutU16(out + 70, stamp.second);
}

void EncodeDeviceInfoRecord(const Device& d, uint8_t* out) {
  std::memset(out, 0, kDeviceInfoRecordSize);
  std::memcpy(out, d.instrumentId.data(), d.instrumentId.size());
  WriteGbkField(out + 8, 32, d.company);
  WriteGbkField(out + 40, 32, d.address);
  WriteGbkField(out + 88, 16, d.phone);
  PutU32(out + 104, static_cast<uint32_t>(d.infoTime));
  out[112] = d.online ? 1 : 0;
  out[113] = d.longOffline ? 1 : 0;
  out[115] = AlarmState(d);
  WriteGbkField(out + 372, 32, d.description);
  WriteGbkField(out + 404, 8, d.mortarType);
  PutU32(out + 416, static_cast<uint32_t>(d.alarmWeight));
  WriteGbkField(out + 420, 8, d.tankNo);
  WriteGbkField(out + 428, 32, d.site);
}

void EncodeUserInfoRecord(const Account& a, const std::vector<InstrumentId>& devices, uint8_t* out) {
  std::memset(out, 0, kUserInfoRecordSize);
  WriteGbkField(out, 16, a.name);
  WriteGbkField(out + 32, 32, a.company);
  WriteGbkField(out + 64, 16, a.contact);
  WriteGbkField(out + 80, 16, a.phone);
  PutU16(out + 180, a.changeDate);
  out[188] = a.online ? 1 : 0;
  const size_t count = std::min<size_t>(devices.size(), kMaxAssignedDevices);
  PutU16(out + 190, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) std::memcpy(out + 192 + 8 * i, devices[i].data(), 8);
}

std::optional<UserInfoRequest> DecodeUserInfoRecord(const uint8_t* in, DecodeFault* fault) {
  *fault = DecodeFault::kNone;
  UserInfoRequest r;
  if (!ReadField(in, 16, r.name) || !ReadField(in + 16, 16, r.password) || !ReadField(in + 32, 32, r.company) ||
      !ReadField(in + 64, 16, r.contact) || !ReadField(in + 80, 16, r.phone)) {
    *fault = DecodeFault::kBadText;
    return std::nullopt;
  }
  r.dosDate = pelmark::GetU16(in + 180);
  const int count = pelmark::GetU16(in + 190);
  if (count > kMaxAssignedDevices) {
    *fault = DecodeFault::kTooManyDevices;
    return std::nullopt;
  }
  r.devices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) std::memcpy(r.devices[static_cast<size_t>(i)].data(), in + 192 + 8 * i, 8);
  return r;
}

std::optional<DeviceSettings> DecodeDeviceSettings(const uint8_t* in) {
  DeviceSettings s;
  std::memcpy(s.instrumentId.data(), in, 8);
  if (!ReadField(in + 8, 32, s.address) || !ReadField(in + 40, 32, s.company) || !ReadField(in + 72, 16, s.phone) ||
      !ReadField(in + 88, 32, s.description) || !ReadField(in + 120, 8, s.tankNo) ||
      !ReadField(in + 128, 8, s.mortarType) || !ReadField(in + 136, 32, s.site))
    return std::nullopt;
  s.alarmWeight = static_cast<int32_t>(pelmark::GetU32(in + 168));
  return s;
}

}  // namespace sandrel
