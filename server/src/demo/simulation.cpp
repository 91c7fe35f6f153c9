#include "demo/simulation.h"

#include <string>

#include "base/calendar.h"
#include "wire/device_events.h"

namespace sandrel {
namespace {

constexpr int32_t kFaultyReading = 10000000;
constexpr int64_t kSampleSpacing = 600;      // seconds between stored samples
constexpr int64_t kSampleRetention = 8 * 86400;
constexpr int kRecordsKept = 20000;

}  // namespace

SimulationStepResult Simulation::Step(int64_t now) {
  SimulationStepResult result;
  Transaction tx(fleet_.db);
  auto devices = fleet_.devices.All();
  const int64_t today = DayNumber(LocalDateOf(now));

  const int toggleIndex = !devices.empty() && rng_.Chance(0.05) ? static_cast<int>(rng_.Range(0, static_cast<int64_t>(devices.size()) - 1)) : -1;
  for (size_t i = 0; i < devices.size(); ++i) {
    Device& d = devices[i];
    if (d.weight > kFaultyReading || d.weight < 0) continue;  // a broken sensor stays broken
    bool changed = false;
    if (static_cast<int>(i) == toggleIndex) {
      d.online = !d.online;
      changed = true;
      ++result.onlineToggles;
      const auto event = d.online ? DeviceEvent::kOnline : DeviceEvent::kOffline;
      fleet_.records.Add(d.id, RecordKind::kShort, ShortEventRecord(d, event, now, eventNumber_++));
    }
    if (d.online && rng_.Chance(0.35)) {
      const int32_t before = d.weight;
      const int32_t draw = std::min<int32_t>(d.weight, static_cast<int32_t>(rng_.Range(50, 400)));
      d.weight -= draw;
      fleet_.history.AddDispensed(d.id, today, draw);
      changed = changed || draw > 0;
      if (before > d.alarmWeight && d.weight <= d.alarmWeight) {
        ++result.alarms;
        fleet_.records.Add(d.id, RecordKind::kShort, ShortEventRecord(d, DeviceEvent::kLowMaterial, now, eventNumber_));
        fleet_.records.Add(d.id, RecordKind::kLong,
                           LongEventRecord(d, DeviceEvent::kLowMaterial, now, eventNumber_, "缺料报警：余量低于报警重量"));
        ++eventNumber_;
      }
    }
    if (d.weight <= d.alarmWeight && rng_.Chance(0.1)) {
      d.weight = static_cast<int32_t>(d.capacity / 100 * rng_.Range(85, 98));
      changed = true;
      ++result.refills;
      fleet_.records.Add(d.id, RecordKind::kShort, ShortEventRecord(d, DeviceEvent::kRefill, now, eventNumber_));
      fleet_.records.Add(d.id, RecordKind::kLong, LongEventRecord(d, DeviceEvent::kRefill, now, eventNumber_, "补料完成"));
      ++eventNumber_;
    }
    if (!changed) continue;
    d.infoTime = now;
    fleet_.devices.Update(d);
    ++result.devicesChanged;
    auto& last = lastSampleAt_[d.id];
    if (now - last >= kSampleSpacing) {
      fleet_.history.AddSample(d.id, {now, d.weight, d.weight * 10});
      last = now;
    }
  }
  fleet_.history.DropSamplesBefore(now - kSampleRetention);
  fleet_.records.Trim(kRecordsKept);
  tx.Commit();
  return result;
}

}  // namespace sandrel
