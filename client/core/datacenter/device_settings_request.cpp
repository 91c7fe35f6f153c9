#include "core/datacenter/device_settings_request.h"

#include <algorithm>

#include "core/datacenter/instrument_id_parse.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/record_layouts.h"

namespace quarnel {

std::array<uint8_t, pelmark::kDeviceSettingsSize> DeviceSettingsRequest(const DeviceSettingsDraft& d) {
  namespace f = pelmark::device_settings;
  std::array<uint8_t, pelmark::kDeviceSettingsSize> data{};
  uint8_t* b = data.data();
  const InstrumentId id = ParseInstrumentId(d.instrumentIdText);
  std::copy(id.begin(), id.end(), b);
  pelmark::WriteGbkFieldLossy(b + f::kAddress, f::kAddressWidth, d.address);
  pelmark::WriteGbkFieldLossy(b + f::kCompanyName, f::kCompanyNameWidth, d.companyName);
  pelmark::WriteGbkFieldLossy(b + f::kContactPhone, f::kContactPhoneWidth, d.contactPhone);
  pelmark::WriteGbkFieldLossy(b + f::kDescription, f::kDescriptionWidth, d.description);
  pelmark::WriteGbkFieldLossy(b + f::kTankNo, f::kTankNoWidth, d.tankNo);
  pelmark::WriteGbkFieldLossy(b + f::kMortarType, f::kMortarTypeWidth, d.mortarType);
  pelmark::WriteGbkFieldLossy(b + f::kSiteName, f::kSiteNameWidth, d.siteName);
  pelmark::PutI32(b + f::kAlarmWeight, d.alarmWeightKg);
  return data;
}

}  // namespace quarnel
