/*
 * Keeps a live world model in step with the device store. The constructor builds the model from
 * every device that passes RunsInWorld and maps model tanks to device ids in both directions. Each
 * Step first picks up devices added since and alarm weights changed in the store. It then advances
 * the model to the given time and writes the results in one transaction: events as records,
 * dispensing totals and samples as history, and changed weights and online states back to the
 * devices. A step whose time is not after the model's clock does nothing.
 */
#include "demo/simulation.h"

#include "base/calendar.h"
#include "demo/world_history.h"
#include "demo/world_tanks.h"
#include "wire/device_events.h"
#include "world/history_recorder.h"

namespace sandrel {
namespace {

constexpr int64_t kSampleSpacing = 600;  // seconds between stored samples
// Samples older than 8 days are dropped on every step.
constexpr int64_t kSampleRetention = 8 * 86400;
// After each step the record store is trimmed to this many records.
constexpr int kRecordsKept = 20000;

// The tanks the model runs, with their device ids in the same order.
std::vector<world::TankSetup> SetupsOf(const std::vector<Device>& devices, std::vector<int64_t>& ids) {
  std::vector<world::TankSetup> setups;
  for (const Device& d : devices) {
    if (!RunsInWorld(d)) continue;
    setups.push_back(TankSetupOf(d));
    ids.push_back(d.id);
  }
  return setups;
}

}  // namespace

Simulation::Simulation(Fleet& fleet, uint64_t seed, int64_t start)
    : fleet_(fleet), world_(seed, SetupsOf(fleet.devices.All(), deviceOf_), start) {
  // Tank indexes follow the order of the setups, so tankOf_ is the inverse of deviceOf_.
  for (size_t tank = 0; tank < deviceOf_.size(); ++tank) tankOf_[deviceOf_[tank]] = tank;
}

void Simulation::FollowDevices(const std::vector<Device>& devices) {
  for (const Device& d : devices) {
    if (const auto known = tankOf_.find(d.id); known != tankOf_.end()) {
      // For a tank already in the model only the alarm weight is followed from the store.
      world_.SetAlarmWeight(known->second, d.alarmWeight);
    } else if (RunsInWorld(d)) {
      // A device whose reading was faulty joins the model once its reading passes RunsInWorld.
      tankOf_[d.id] = world_.AddTank(TankSetupOf(d));
      deviceOf_.push_back(d.id);
    }
  }
}

SimulationStepResult Simulation::Step(int64_t now) {
  SimulationStepResult result;
  // A repeated or earlier time returns all zeros without opening a transaction.
  if (now <= world_.Now()) return result;
  Transaction tx(fleet_.db);
  auto devices = fleet_.devices.All();
  FollowDevices(devices);
  std::map<int64_t, Device*> byId;
  for (Device& d : devices) byId[d.id] = &d;

  // Sampling starts one second after the model's clock, so the sample at the previous step's time
  // is not taken twice.
  world::HistoryRecorder recorder(world_, {kSampleSpacing, world_.Now() + 1, LocalDayOfChange()});
  world_.AdvanceTo(now, &recorder);
  recorder.SampleUpTo(now);

  for (const world::TankEvent& e : recorder.Events()) {
    const auto found = byId.find(deviceOf_[e.tank]);
    if (found == byId.end()) continue;
    // A copy, so the record carries the event's weight and online state without touching the
    // device that the loop below compares.
    Device shown = *found->second;
    shown.weight = e.weightKg;
    switch (e.kind) {
      case world::TankEventKind::kWentOnline:
      case world::TankEventKind::kWentOffline:
        shown.online = e.kind == world::TankEventKind::kWentOnline;
        ++result.onlineToggles;
        fleet_.records.Add(shown.id, RecordKind::kShort,
                           ShortEventRecord(shown, shown.online ? DeviceEvent::kOnline : DeviceEvent::kOffline, e.time,
                                            eventNumber_++));
        break;
      case world::TankEventKind::kFellToAlarm:
        ++result.alarms;
        fleet_.records.Add(shown.id, RecordKind::kShort,
                           ShortEventRecord(shown, DeviceEvent::kLowMaterial, e.time, eventNumber_));
        fleet_.records.Add(shown.id, RecordKind::kLong,
                           LongEventRecord(shown, DeviceEvent::kLowMaterial, e.time, eventNumber_,
                                           "缺料报警：余量低于报警重量"));
        ++eventNumber_;
        break;
      case world::TankEventKind::kRefilled:
        ++result.refills;
        fleet_.records.Add(shown.id, RecordKind::kShort, ShortEventRecord(shown, DeviceEvent::kRefill, e.time, eventNumber_));
        fleet_.records.Add(shown.id, RecordKind::kLong,
                           LongEventRecord(shown, DeviceEvent::kRefill, e.time, eventNumber_, "补料完成"));
        ++eventNumber_;
        break;
    }
  }

  for (size_t tank = 0; tank < deviceOf_.size(); ++tank) {
    const auto found = byId.find(deviceOf_[tank]);
    if (found == byId.end()) continue;
    Device& d = *found->second;
    StoreDispensed(fleet_, recorder, tank, d.id);
    StoreSamples(fleet_, recorder, tank, d.id);
    const world::TankView view = world_.Tank(tank);
    // A device is rewritten, and its infoTime set, only when the model's reported weight or online
    // state differs from the stored one.
    if (view.reportedKg == d.weight && view.online == d.online) continue;
    d.weight = view.reportedKg;
    d.online = view.online;
    d.infoTime = now;
    fleet_.devices.Update(d);
    ++result.devicesChanged;
  }
  fleet_.history.DropSamplesBefore(now - kSampleRetention);
  fleet_.records.Trim(kRecordsKept);
  tx.Commit();
  return result;
}

}  // namespace sandrel
