#include "core/datacenter/device_snapshot_builder.h"

#include "core/store/device_sources.h"
#include "core/store/instrument_id.h"
#include "protocol/record_layouts.h"

namespace quarnel {

DeviceRow RowFromLive(const GprsBaseInfo& live) {
  const DeviceRecord r = RecordFromLive(live.bytes.data());
  DeviceRow row;
  row.instrumentId = r.instrumentId;
  row.tankNo = r.tankNo;
  row.companyName = r.companyName;
  row.siteName = r.siteName;
  row.address = r.address;
  row.contactPhone = r.contactPhone;
  row.description = r.description;
  row.remaining = r.remaining;
  row.alarmWeight = r.alarmWeight;
  row.capacity = live.Capacity();
  row.online = r.online;
  row.longOffline = r.longOffline;
  row.coordX = r.coordX;
  row.coordY = r.coordY;
  row.timeStamp = r.timeStamp;
  row.deviceStatus = r.deviceStatus;
  row.detailTracking = r.detailTracking;
  row.deviceFlag = r.deviceFlag;
  return row;
}

void DeviceSnapshotBuilder::TakeInfo(const uint8_t* records, int count) {
  for (int i = 0; i < count; ++i) {
    DeviceRecord info = RecordFromInfo(records + static_cast<size_t>(i) * pelmark::kDeviceInfoRecordSize, toLocal_);
    std::string id = info.instrumentId;
    info_.insert_or_assign(std::move(id), std::move(info));
  }
}

std::vector<DeviceRow> DeviceSnapshotBuilder::Rows(const std::vector<GprsBaseInfo>& live) const {
  std::vector<DeviceRow> rows;
  rows.reserve(live.size());
  for (const GprsBaseInfo& device : live) {
    DeviceRow row = RowFromLive(device);
    if (auto found = info_.find(row.instrumentId); found != info_.end()) {
      const DeviceRecord& info = found->second;
      row.tankNo = info.tankNo;
      row.companyName = info.companyName;
      row.siteName = info.siteName;
      row.address = info.address;
      row.contactPhone = info.contactPhone;
      row.description = info.description;
      row.mortarType = info.mortarType;
      row.alarmWeight = info.alarmWeight;
      row.longOffline = info.longOffline;
      row.timeStamp = info.timeStamp;
      row.infoReceived = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool DeviceSnapshotBuilder::LongOffline(const GprsBaseInfo& live) const {
  if (!info_.empty()) {
    if (auto found = info_.find(InstrumentIdText(live.InstrumentId())); found != info_.end())
      return found->second.longOffline != 0;
  }
  return live.bytes[pelmark::gprs_base_info::kLongOffline] != 0;
}

}  // namespace quarnel
