/*
 * Builds a DataCenter over the in-process fake link for view tests. The constructor resets the
 * shared fake, fills its device table from the test's devices, points the settings files at a
 * scratch folder and marks the center logged in. ServeDevices and SetDeviceTableReady change the
 * shared fake under its lock, so a test can swap the table or take it away while the center runs.
 * NoDeviceTable stands in for the local database and drops every update it gets.
 */
#pragma once
// A data center over the in-process link, serving a device table the test
// gives, logged in, without a local database.
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <vector>

#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "ui/views/tests/test_devices.h"

namespace views_testing {

class NoDeviceTable : public quarnel::IDeviceTable {
 public:
  void UpdateLiveValues(const std::vector<quarnel::GprsBaseInfo>&) override {}
  void UpdateInfoValues(const uint8_t*, int) override {}
};

// Replaces the link's device table.
inline void ServeDevices(const std::vector<TestDevice>& devices) {
  auto& fake = quarnel::testing::Fake();
  std::lock_guard<std::mutex> hold(fake.lock);
  fake.devices.clear();
  // Serials start at 1, so the first device gets record serial 1 and each later device the next
  // serial with its own instrument ID.
  for (size_t i = 0; i < devices.size(); ++i) fake.devices.push_back(DeviceRecord(static_cast<int>(i) + 1, devices[i]));
}

inline void SetDeviceTableReady(bool ready) {
  auto& fake = quarnel::testing::Fake();
  std::lock_guard<std::mutex> hold(fake.lock);
  fake.gprsReady = ready;
}

struct FakeDataCenter {
  QTemporaryDir dir;
  std::unique_ptr<quarnel::DataCenter> dataCenter;

  explicit FakeDataCenter(const std::vector<TestDevice>& devices) {
    quarnel::testing::ResetFake();
    ServeDevices(devices);
    quarnel::DataCenterOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    // The pause hook returns at once, so any wait the data center makes through it costs no time
    // in a test.
    options.pause = [](std::chrono::milliseconds) {};
    dataCenter = std::make_unique<quarnel::DataCenter>(options);
    dataCenter->SetLoggedIn(true);
  }
  quarnel::DataCenter& operator*() { return *dataCenter; }
};

}  // namespace views_testing
