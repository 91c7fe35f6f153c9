#include "core/datacenter/device_settings_request.h"

#include <algorithm>

#include "core/datacenter/instrument_id_parse.h"
#include "core/datacenter/little_endian.h"
#include "core/settings/codepage.h"

namespace quarnel {

std::array<uint8_t, 172> DeviceSettingsRequest(const DeviceSettingsDraft& d) {
  std::array<uint8_t, 172> data{};
  uint8_t* b = data.data();
  const InstrumentId id = ParseInstrumentId(d.instrumentIdText);
  std::copy(id.begin(), id.end(), b);
  WriteTextField(b + 8, 32, d.address);
  WriteTextField(b + 40, 32, d.companyName);
  WriteTextField(b + 72, 16, d.contactPhone);
  WriteTextField(b + 88, 32, d.description);
  WriteTextField(b + 120, 8, d.tankNo);
  WriteTextField(b + 128, 8, d.mortarType);
  WriteTextField(b + 136, 32, d.siteName);
  StoreI32(b + 168, d.alarmWeightKg);
  return data;
}

}  // namespace quarnel
