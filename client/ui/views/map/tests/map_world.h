#pragma once
// The client core over the in-process link serving tanks with positions,
// with the map settings the test gives: the map view places its markers from
// the core's device snapshot.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/datacenter/tests/live_record_builder.h"
#include "ui/views/tests/fake_core.h"

namespace map_testing {

struct MapTank {
  MapTank(std::string tankNo_, double lat_, double lon_, std::string site_,
          std::string company_ = "京西建设集团", int32_t remaining_ = 5000, int32_t alarmWeight_ = 1000,
          bool online_ = true)
      : tankNo(std::move(tankNo_)), lat(lat_), lon(lon_), site(std::move(site_)), company(std::move(company_)),
        remaining(remaining_), alarmWeight(alarmWeight_), online(online_) {}

  std::string tankNo;
  double lat = 0;  // coordX
  double lon = 0;  // coordY
  std::string site;
  std::string company;
  int32_t remaining = 5000;
  int32_t alarmWeight = 1000;
  bool online = true;
  std::string address;
};

// Replaces the link's device table; serials (and so instrument IDs) follow
// the list order from 1.
inline void ServeTanks(const std::vector<MapTank>& tanks) {
  auto& fake = quarnel::testing::Fake();
  std::lock_guard<std::mutex> hold(fake.lock);
  fake.devices.clear();
  for (size_t i = 0; i < tanks.size(); ++i) {
    const MapTank& t = tanks[i];
    fake.devices.push_back(quarnel::testing::LiveRecord(
        static_cast<int>(i) + 1,
        {t.tankNo, t.company, t.site, t.remaining, 10000, t.alarmWeight, t.online, t.lat, t.lon, t.address}));
  }
}

// The instrument ID text of the tank served at that list position.
inline std::string KeyOf(size_t index) {
  char text[32];
  std::snprintf(text, sizeof text, "86 10 00 00 00 00 %02X %02X", static_cast<unsigned>((index + 1) >> 8) & 0xFF,
                static_cast<unsigned>(index + 1) & 0xFF);
  return text;
}

struct MapWorld {
  std::unique_ptr<views_testing::FakeCore> fake;

  // Serves the tanks and, unless told otherwise, publishes them.
  MapWorld(const std::vector<MapTank>& tanks, const quarnel::MapSettings& map = {}, bool publish = true) {
    views_testing::FakeCoreOptions options;
    options.settings.map = map;
    fake = std::make_unique<views_testing::FakeCore>(std::vector<views_testing::TestDevice>{}, options);
    ServeTanks(tanks);
    if (publish) Publish();
  }
  // A device refresh as the main window's clock makes it: serves the tanks
  // and waits until the snapshot is there.
  bool Publish() { return fake->Refresh(); }
  bool Publish(const std::vector<MapTank>& tanks) {
    ServeTanks(tanks);
    return Publish();
  }

  quarnel::ui::Core& operator*() { return **fake; }
  quarnel::ui::Core* operator->() { return fake->core.get(); }
};

}  // namespace map_testing
