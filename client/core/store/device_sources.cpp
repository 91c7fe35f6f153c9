#include "core/store/device_sources.h"

#include <cstring>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/record_layouts.h"
#include "core/store/instrument_id.h"

namespace quarnel {
namespace {

namespace live = pelmark::gprs_base_info;
namespace info = pelmark::device_info_record;

}  // namespace

LocalSeconds LiveRowTime() { return MakeLocalTime(2000, 1, 1, 1, 1, 1); }

LiveValues LiveValuesOf(const uint8_t* r) {
  LiveValues values;
  values.instrumentId = InstrumentIdText(r);
  values.coordX = pelmark::GetF32(r + live::kCoordX);
  values.coordY = pelmark::GetF32(r + live::kCoordY);
  values.remaining = pelmark::GetI32(r + live::kRemaining);
  values.online = r[live::kOnline] != 0;
  return values;
}

DeviceRecord RecordFromLive(const uint8_t* r) {
  DeviceRecord d;
  d.tankNo = pelmark::ReadGbkFieldLossy(r + live::kTankNo, live::kTankNoWidth);
  d.companyName = pelmark::ReadGbkFieldLossy(r + live::kCompanyName, live::kCompanyNameWidth);
  d.siteName = pelmark::ReadGbkFieldLossy(r + live::kSiteName, live::kSiteNameWidth);
  d.remaining = pelmark::GetI32(r + live::kRemaining);
  d.alarmWeight = pelmark::GetI32(r + live::kAlarmWeight);
  d.stateText = d.alarmWeight >= d.remaining ? kStateLow : kStateNormal;
  d.contactPhone = pelmark::ReadGbkFieldLossy(r + live::kContactPhone, live::kContactPhoneWidth);
  d.timeStamp = DeviceTime::At(LiveRowTime());
  d.instrumentId = InstrumentIdText(r);
  d.deviceStatus = r[live::kDeviceStatus];
  d.coordX = pelmark::GetF32(r + live::kCoordX);
  d.coordY = pelmark::GetF32(r + live::kCoordY);
  d.description = pelmark::ReadGbkFieldLossy(r + live::kDescription, live::kDescriptionWidth);
  d.online = r[live::kOnline] == 1;
  d.address = pelmark::ReadGbkFieldLossy(r + live::kAddress, live::kAddressWidth);
  d.longOffline = r[live::kLongOffline];
  d.detailTracking = r[live::kDetailTracking];
  d.deviceFlag = r[live::kDeviceFlag];
  return d;
}

DeviceRecord RecordFromInfo(const uint8_t* r, const LocalTimeConverter& toLocal) {
  DeviceRecord d;
  d.tankNo = pelmark::ReadGbkFieldLossy(r + info::kTankNo, info::kTankNoWidth);
  d.companyName = pelmark::ReadGbkFieldLossy(r + info::kCompanyName, info::kCompanyNameWidth);
  d.siteName = pelmark::ReadGbkFieldLossy(r + info::kSiteName, info::kSiteNameWidth);
  d.mortarType = pelmark::ReadGbkFieldLossy(r + info::kMortarType, info::kMortarTypeWidth);
  d.contactPhone = pelmark::ReadGbkFieldLossy(r + info::kContactPhone, info::kContactPhoneWidth);
  d.timeStamp = DeviceTime::At(toLocal(pelmark::GetU32(r + info::kTime)));
  d.instrumentId = InstrumentIdText(r);
  d.deviceStatus = r[info::kDeviceStatus];
  d.description = pelmark::ReadGbkFieldLossy(r + info::kDescription, info::kDescriptionWidth);
  d.online = r[info::kOnline] == 1;
  d.address = pelmark::ReadGbkFieldLossy(r + info::kAddress, info::kAddressWidth);
  d.longOffline = r[info::kLongOffline];
  d.alarmWeight = pelmark::GetI32(r + info::kAlarmWeight);
  return d;
}

bool InfoOnlineForUpdate(const uint8_t* r) { return r[info::kOnline] != 0; }

}  // namespace quarnel
