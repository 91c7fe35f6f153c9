/*
 * Builds the demo world into an empty database within one transaction: a big user with three
 * sub-users, an ordinary user, their tanks, and one short and one long record per tank. Tanks are
 * made site by site, so each sub-user can be given the tanks of a contiguous range of big-user
 * sites. One tank gets an out-of-range reading that keeps it out of the world model. RunThePast
 * then replays the model over the dispensing window to set the other tanks' weights and online
 * states and to store their history. All randomness comes from one seeded stream, so the order of
 * the draws fixes the result.
 */
#include "demo/demo_seed.h"

#include <string>
#include <vector>

#include "base/calendar.h"
#include "base/seeded_random.h"
#include "demo/world_history.h"
#include "demo/world_tanks.h"
#include "wire/device_events.h"
#include "world/history_recorder.h"
#include "world/tank_world.h"

namespace sandrel {
namespace {

// One generated site: its three texts are copied into each of its tanks, and its tanks are
// scattered around its position.
struct DemoSite {
  const char* company;
  const char* site;
  const char* address;
  double latitude;
  double longitude;
  int tanks;
};

// Sites around Beijing (WGS84).
constexpr DemoSite kBigUserSites[] = {
    {"北京城建建材有限公司", "朝阳望京SOHO三期", "朝阳区望京街10号", 39.9968, 116.4810, 4},
    {"北京城建建材有限公司", "通州副中心B2地块", "通州区运河东大街", 39.9075, 116.7280, 4},
    {"金隅干混砂浆有限公司", "海淀中关村科学城", "海淀区中关村大街", 39.9834, 116.3162, 4},
    {"金隅干混砂浆有限公司", "大兴机场临空区", "大兴区礼贤镇", 39.5098, 116.4108, 3},
    {"中建一局华北公司", "丰台丽泽金融区", "丰台区丽泽路18号", 39.8649, 116.3058, 4},
    {"中建一局华北公司", "昌平未来科学城", "昌平区北七家镇", 40.1092, 116.4335, 3},
    {"北京建工新型建材", "顺义后沙峪项目", "顺义区安泰大街", 40.1107, 116.5440, 3},
    {"北京建工新型建材", "亦庄经开区二期", "大兴区科创十三街", 39.7886, 116.5065, 4},
    {"京西建设集团", "石景山首钢园", "石景山区石景山路68号", 39.9100, 116.1790, 3},
    {"京西建设集团", "门头沟永定镇", "门头沟区永定镇", 39.9355, 116.1015, 4},
};
// The ordinary user's only site; its tanks come after the big user's 36, so they take serials 37
// to 40.
constexpr DemoSite kOrdinarySite = {"怀柔科学城建设", "怀柔雁栖湖项目", "怀柔区雁栖镇", 40.3990, 116.6800, 4};

constexpr int kDispensingDays = 45;  // as far back as a dispensing query reaches
// Weight samples cover only the last 8 days, while dispensing totals cover 45.
constexpr int kSampleDays = 8;
// 600 seconds, one sample every ten minutes.
constexpr int64_t kSampleSpacing = 600;
// An index into the combined tank list: the 26th tank, serial 26, which is the first tank of the
// eighth big-user site and is not assigned to any sub-user.
constexpr size_t kFaultyTank = 25;
// Above kFaultyReading (10,000,000), so RunsInWorld rejects this tank and the model leaves it
// alone.
constexpr int32_t kFaultyDemoReading = 12345678;

constexpr const char* kMortarTypes[] = {"M5", "M7.5", "M10", "M15", "DP M10", "DS M20"};

// The first two bytes are fixed, the next four come from the random stream, and the last two hold
// the serial high byte first: serial 26 gives 0x00 0x1A.
InstrumentId MakeInstrumentId(SeededRandom& rng, int serial) {
  InstrumentId id{};
  id[0] = 0x86;
  id[1] = 0x10;
  for (int i = 2; i < 6; ++i) id[static_cast<size_t>(i)] = static_cast<uint8_t>(rng.Next());
  id[6] = static_cast<uint8_t>(serial >> 8);
  id[7] = static_cast<uint8_t>(serial);
  return id;
}

Device MakeTank(SeededRandom& rng, const DemoSite& site, int64_t ownerId, int serial, int64_t now) {
  Device d;
  d.instrumentId = MakeInstrumentId(rng, serial);
  d.ownerId = ownerId;
  d.company = site.company;
  d.site = site.site;
  d.address = site.address;
  char tank[9];
  // Serial 7 gives "BJ-007"; the buffer leaves room for the terminator.
  std::snprintf(tank, sizeof tank, "BJ-%03d", serial);
  d.tankNo = tank;
  d.description = std::string("干混砂浆罐 ") + std::to_string(serial) + "号";
  d.phone = "010-" + std::to_string(rng.Range(60000000, 89999999));
  d.mortarType = kMortarTypes[rng.Range(0, 5)];
  d.capacity = static_cast<uint32_t>(rng.Range(20, 50) * 1000);
  // Alarm and starting weights are percentages of capacity: with capacity 30,000 kg, capacity/100
  // is 300, so a draw of 15 gives an alarm weight of 4,500 kg.
  d.alarmWeight = static_cast<int32_t>(d.capacity / 100 * rng.Range(12, 20));
  d.weight = static_cast<int32_t>(d.capacity / 100 * rng.Range(30, 90));
  d.latitude = static_cast<float>(site.latitude + (rng.Unit() - 0.5) * 0.01);
  d.longitude = static_cast<float>(site.longitude + (rng.Unit() - 0.5) * 0.01);
  d.online = rng.Chance(0.9);
  d.infoTime = now;
  return d;
}

Account MakeAccount(const char* name, AccountKind kind, int64_t parent, const char* company, const char* contact,
                    const char* phone, uint32_t limit) {
  Account a;
  a.name = name;
  a.kind = kind;
  a.parentId = parent;
  a.company = company;
  a.contact = contact;
  a.phone = phone;
  a.userLimit = limit;
  return a;
}

// The seeded past: the world model run from the start of the first day of
// dispensing history to now, from the tanks' seeded levels. Sets each tank's
// weight and online state to the world's and stores its dispensed totals and
// samples, the last at `now`. The faulty instrument has no history: its
// readings are broken.
void RunThePast(Fleet& fleet, uint64_t seed, std::vector<Device>& tanks, int64_t now) {
  // running and setups stay index-aligned: model tank i is running[i], which the loop below relies
  // on.
  std::vector<Device*> running;
  std::vector<world::TankSetup> setups;
  for (auto& d : tanks) {
    if (!RunsInWorld(d)) continue;
    running.push_back(&d);
    setups.push_back(TankSetupOf(d));
  }
  // The first day of the 45-day window is today minus 44, so the window includes today; the model
  // starts at that day's local midnight.
  const int64_t firstDay = DayNumber(LocalDateOf(now)) - (kDispensingDays - 1);
  world::TankWorld past(seed, setups, LocalMidnightOf(DateOfDayNumber(firstDay)));
  // Samples are kept only from 8 days before now, one every 600 seconds; dispensing is counted by
  // the local day of each change.
  world::HistoryRecorder recorder(past, {kSampleSpacing, now - kSampleDays * 86400, LocalDayOfChange()});
  past.AdvanceTo(now, &recorder);
  recorder.SampleUpTo(now);

  for (size_t i = 0; i < running.size(); ++i) {
    Device& d = *running[i];
    const world::TankView view = past.Tank(i);
    // Writes through the pointer into the caller's vector, so the records SeedDemo adds afterwards
    // carry the model's weight and online state.
    d.weight = view.reportedKg;
    d.online = view.online;
    fleet.devices.Update(d);
    StoreDispensed(fleet, recorder, i, d.id);
    StoreSamples(fleet, recorder, i, d.id);
    const auto& samples = recorder.Samples(i);
    // Ensures a sample at exactly now that matches the device's weight, with a raw reading of ten
    // times the weight, as StoreSamples stores it.
    if (samples.empty() || samples.back().time != now) fleet.history.AddSample(d.id, {now, d.weight, d.weight * 10});
  }
}

}  // namespace

// Returns false as soon as any account exists, so seeding a database that is already in use
// changes nothing.
bool SeedDemo(Fleet& fleet, uint64_t seed, int64_t now, DemoSummary* summary) {
  {
    auto s = fleet.db.Prepare("SELECT COUNT(*) FROM accounts");
    s.Step();
    if (s.Int(0) != 0) return false;
  }
  SeededRandom rng(seed);
  // All writes below go through this one transaction, which is committed only at the end.
  Transaction tx(fleet.db);
  DemoSummary made;

  Account demo = MakeAccount("demo", AccountKind::kBig, 0, "北京砂浆监控中心", "王经理", "010-62345678", 10);
  // demo.id is read after Create, as the owner of the big user's tanks and the parent of the
  // sub-users.
  fleet.accounts.Create(demo, "demo1234");
  struct DemoSubUser {
    const char* name;
    const char* password;
    const char* contact;
    int firstSite;
    int lastSite;
  };
  constexpr DemoSubUser kSubs[] = {{"chaoyang", "cy123456", "李工", 0, 1},
                               {"haidian", "hd123456", "张工", 2, 3},
                               {"fengtai", "ft123456", "赵工", 4, 5}};
  Account ordinary = MakeAccount("huairou", AccountKind::kOrdinary, 0, kOrdinarySite.company, "陈工", "010-69612345", 0);
  fleet.accounts.Create(ordinary, "hr123456");
  // Counts demo and huairou; each sub-user adds one below, for 5 in all.
  made.accounts = 2;

  std::vector<std::vector<Device>> bySite;
  int serial = 1;
  for (const auto& site : kBigUserSites) {
    bySite.emplace_back();
    for (int t = 0; t < site.tanks; ++t) {
      // serial++ runs across all sites, so every serial is unique and equals the tank's index in
      // `all` plus one.
      Device d = MakeTank(rng, site, demo.id, serial++, now);
      fleet.devices.Add(d);
      bySite.back().push_back(d);
    }
  }
  std::vector<Device> all;
  for (const auto& site : bySite) all.insert(all.end(), site.begin(), site.end());
  for (int t = 0; t < kOrdinarySite.tanks; ++t) {
    Device d = MakeTank(rng, kOrdinarySite, ordinary.id, serial++, now);
    fleet.devices.Add(d);
    all.push_back(d);
  }

  for (const auto& sub : kSubs) {
    Account a = MakeAccount(sub.name, AccountKind::kSub, demo.id, "北京砂浆监控中心", sub.contact, "13800138000", 0);
    fleet.accounts.Create(a, sub.password);
    std::vector<int64_t> ids;
    // The ranges are inclusive: chaoyang gets sites 0 and 1 (serials 1 to 8), haidian sites 2 and
    // 3 (serials 9 to 15), and fengtai sites 4 and 5 (serials 16 to 22).
    for (int s = sub.firstSite; s <= sub.lastSite; ++s)
      for (const auto& d : bySite[static_cast<size_t>(s)]) ids.push_back(d.id);
    fleet.accounts.SetAssignments(a.id, ids);
    ++made.accounts;
  }

  // Set and stored before RunThePast, so the model skips this tank and it keeps the faulty
  // reading.
  all[kFaultyTank].weight = kFaultyDemoReading;
  fleet.devices.Update(all[kFaultyTank]);
  RunThePast(fleet, seed, all, now);
  // Numbers run from 1 to 40, one per tank, and each tank's short and long record share its
  // number.
  uint16_t number = 1;
  for (const auto& d : all) {
    fleet.records.Add(d.id, RecordKind::kShort, ShortEventRecord(d, DeviceEvent::kReading, now, number));
    fleet.records.Add(d.id, RecordKind::kLong, LongEventRecord(d, DeviceEvent::kReading, now, number, "设备上线，称重正常"));
    ++number;
  }
  made.devices = static_cast<int>(all.size());
  tx.Commit();
  // The summary is written only after the commit succeeded.
  if (summary) *summary = made;
  return true;
}

}  // namespace sandrel
