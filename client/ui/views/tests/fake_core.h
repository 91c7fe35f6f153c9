#pragma once
// The client core over the in-process link, serving a device table the test
// gives, logged in, its threads running, with the user interface's Core on
// top: a view under test gets its snapshots and request ends as in the
// program. With a scratch folder for config.ini and, unless told otherwise,
// without a local database.
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <mutex>
#include <vector>

#include "core/api/client_core.h"
#include "core/datacenter/tests/fake_link.h"
#include "ui/model/core.h"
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
  for (size_t i = 0; i < devices.size(); ++i) fake.devices.push_back(DeviceRecord(static_cast<int>(i) + 1, devices[i]));
}

inline void SetDeviceTableReady(bool ready) {
  auto& fake = quarnel::testing::Fake();
  std::lock_guard<std::mutex> hold(fake.lock);
  fake.gprsReady = ready;
}

struct FakeCoreOptions {
  quarnel::ClientSettings settings;  // written to config.ini before the core reads it
  bool localDatabase = false;
};

struct FakeCore {
  QTemporaryDir dir;
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<quarnel::ui::Core> core;

  explicit FakeCore(const std::vector<TestDevice>& devices, const FakeCoreOptions& made = {}) {
    quarnel::testing::ResetFake();
    ServeDevices(devices);
    quarnel::ClientCoreOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    if (!made.localDatabase) options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    quarnel::WriteSettings(made.settings, options.settingsLocation);
    client = std::make_unique<quarnel::ClientCore>(options);
    client->SetLoggedIn(true);
    core = std::make_unique<quarnel::ui::Core>(*client);
    client->StartThreads();
  }
  ~FakeCore() {
    client->Shutdown();
    core.reset();
  }

  // A device refresh as the main window's clock makes it; waits until the
  // snapshot it publishes has arrived (false after 5 s).
  bool Refresh() {
    const uint64_t before = core->Devices()->revision;
    client->PeriodicRefresh();
    return QTest::qWaitFor([&] { return core->Devices()->revision != before; }, 5000);
  }

  quarnel::ui::Core& operator*() { return *core; }
  quarnel::ui::Core* operator->() { return core.get(); }
};

}  // namespace views_testing
