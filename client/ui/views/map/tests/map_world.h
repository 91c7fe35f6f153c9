#pragma once
// A data center over the in-process link whose device table the test gives,
// logged in, with a local device table in a temporary folder: the map view
// reads its positions from there.
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/record_layouts.h"
#include "ui/views/tests/test_devices.h"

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

inline std::array<uint8_t, 208> LiveRecord(int serial, const MapTank& tank) {
  namespace field = pelmark::gprs_base_info;
  std::array<uint8_t, 208> r = views_testing::DeviceRecord(
      serial, {tank.tankNo, tank.company, tank.site, tank.remaining, 10000, tank.alarmWeight, tank.online});
  pelmark::PutF32(r.data() + field::kCoordX, static_cast<float>(tank.lat));
  pelmark::PutF32(r.data() + field::kCoordY, static_cast<float>(tank.lon));
  pelmark::WriteGbkFieldLossy(r.data() + field::kAddress, field::kAddressWidth, tank.address);
  return r;
}

// Replaces the link's device table; serials (and so instrument IDs) follow
// the list order from 1.
inline void ServeTanks(const std::vector<MapTank>& tanks) {
  auto& fake = quarnel::testing::Fake();
  std::lock_guard<std::mutex> hold(fake.lock);
  fake.devices.clear();
  for (size_t i = 0; i < tanks.size(); ++i) fake.devices.push_back(LiveRecord(static_cast<int>(i) + 1, tanks[i]));
}

// The instrument ID text of the tank served at that list position.
inline std::string KeyOf(size_t index) {
  char text[32];
  std::snprintf(text, sizeof text, "86 10 00 00 00 00 %02X %02X", static_cast<unsigned>((index + 1) >> 8) & 0xFF,
                static_cast<unsigned>(index + 1) & 0xFF);
  return text;
}

struct MapWorld {
  QTemporaryDir dir;
  std::unique_ptr<quarnel::DataCenter> dataCenter;

  MapWorld(const std::vector<MapTank>& tanks, const quarnel::MapSettings& map = {}) {
    quarnel::testing::ResetFake();
    ServeTanks(tanks);
    quarnel::DataCenterOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.pause = [](std::chrono::milliseconds) {};
    dataCenter = std::make_unique<quarnel::DataCenter>(options);
    dataCenter->SetLoggedIn(true);
    quarnel::ClientSettings settings = dataCenter->Settings();
    settings.map = map;
    dataCenter->SetSettings(settings);
  }
  quarnel::DataCenter& operator*() { return *dataCenter; }
  quarnel::DataCenter* operator->() { return dataCenter.get(); }
};

}  // namespace map_testing
