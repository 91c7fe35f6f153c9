/*
 * Turns the data center's fixed-width device records into LevelDevice values. Each text field is
 * read with its own width through ReadGbkFieldLossy, and the three weights are copied as the
 * record reports them. The list version keeps the input order, one result per record.
 */
#include "ui/views/remaining_level/level_devices.h"

#include "protocol/gbk_text.h"

namespace quarnel::ui {

namespace {

QString TextField(const uint8_t* field, size_t width) {
  return QString::fromStdString(pelmark::ReadGbkFieldLossy(field, width));
}

}  // namespace

LevelDevice LevelDeviceOf(const quarnel::GprsBaseInfo& device) {
  using quarnel::GprsBaseInfo;
  LevelDevice d;
  d.tankNo = TextField(device.TankNoField(), GprsBaseInfo::kTankNoWidth);
  d.site = TextField(device.SiteNameField(), GprsBaseInfo::kNameWidth);
  d.company = TextField(device.CompanyNameField(), GprsBaseInfo::kNameWidth);
  d.remaining = device.Remaining();
  d.alarmWeight = device.AlarmWeight();
  d.capacity = device.Capacity();
  return d;
}

std::vector<LevelDevice> LevelDevicesOf(const std::vector<quarnel::GprsBaseInfo>& devices) {
  std::vector<LevelDevice> result;
  result.reserve(devices.size());
  for (const auto& device : devices) result.push_back(LevelDeviceOf(device));
  return result;
}

}  // namespace quarnel::ui
