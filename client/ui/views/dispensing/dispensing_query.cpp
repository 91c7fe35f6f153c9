#include "ui/views/dispensing/dispensing_query.h"

#include "core/datacenter/dispensing_summary.h"

namespace quarnel::ui {

namespace dispensing {

int DayCount(QDate first, QDate last) { return static_cast<int>(first.daysTo(last)) + 1; }

QString RangeRefusal(int dayCount) {
  if (dayCount > kMaxQueryDays) return QStringLiteral("最多查询45天的打料数据！");
  if (dayCount <= 0) return QStringLiteral("结束日期不能早于开始日期！");
  return {};
}

std::vector<uint8_t> QueryBytes(QDate first, int dayCount, const std::vector<quarnel::GprsBaseInfo>& devices) {
  quarnel::DispensingRequestRange range;
  range.firstYear = static_cast<uint16_t>(first.year());
  range.firstMonth = static_cast<uint8_t>(first.month());
  range.firstDay = static_cast<uint8_t>(first.day());
  range.dayCount = dayCount;
  std::vector<uint8_t> bytes = quarnel::DispensingRequest(range, {});
  // The tank numbers go out exactly as the device list holds them, so the
  // server finds each tank by the bytes it sent.
  bytes.reserve(bytes.size() + 8 * devices.size());
  for (const quarnel::GprsBaseInfo& device : devices)
    bytes.insert(bytes.end(), device.TankNoField(), device.TankNoField() + quarnel::GprsBaseInfo::kTankNoWidth);
  return bytes;
}

}  // namespace dispensing

}  // namespace quarnel::ui
