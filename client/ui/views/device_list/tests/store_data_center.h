/*
 * Builds a logged-in DataCenter for view tests over the in-process fake link. The constructor
 * resets the fake, has it serve the given devices, and points the settings file, key and database
 * folder into a fresh temporary folder. It then writes the settings there, creates the data center
 * and asks it for its devices once. Because dir is declared before dataCenter, the folder is
 * destroyed after the data center, so its files stay in place while the data center is torn down.
 */
#pragma once
// A data center over the in-process link with a real local device table in
// a scratch folder, logged in, its table filled from the devices given.
#include <QTemporaryDir>
#include <memory>

#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "ui/views/tests/fake_data_center.h"

namespace views_testing {

// Column positions 1 to 13 in catalogue order.
inline quarnel::ClientSettings AllColumnsInCatalogueOrder() {
  quarnel::ClientSettings s;
  // The member pointers let one loop number the columns; their order here sets each column's
  // position, so serialColumn gets 1 and locationColumn gets 13.
  int32_t quarnel::ClientSettings::*fields[] = {
      &quarnel::ClientSettings::serialColumn,       &quarnel::ClientSettings::companyColumn,
      &quarnel::ClientSettings::workSiteColumn,     &quarnel::ClientSettings::stateColumn,
      &quarnel::ClientSettings::currentVolumeColumn, &quarnel::ClientSettings::mortarTypeColumn,
      &quarnel::ClientSettings::contactPhoneColumn, &quarnel::ClientSettings::detailColumn,
      &quarnel::ClientSettings::onlineColumn,       &quarnel::ClientSettings::instrumentNumberColumn,
      &quarnel::ClientSettings::addressColumn,      &quarnel::ClientSettings::alarmWeightColumn,
      &quarnel::ClientSettings::locationColumn};
  for (int i = 0; i < 13; ++i) s.*fields[i] = i + 1;
  return s;
}

struct StoreDataCenter {
  QTemporaryDir dir;
  std::unique_ptr<quarnel::DataCenter> dataCenter;

  explicit StoreDataCenter(const std::vector<TestDevice>& devices,
                           const quarnel::ClientSettings& settings = AllColumnsInCatalogueOrder()) {
    quarnel::testing::ResetFake();
    ServeDevices(devices);
    quarnel::DataCenterOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    // The pause does nothing, so any wait the data center asks for through this option returns at
    // once.
    options.pause = [](std::chrono::milliseconds) {};
    // Written before the data center is made, so the file already exists at the path its options
    // name.
    quarnel::WriteSettings(settings, options.settingsLocation);
    dataCenter = std::make_unique<quarnel::DataCenter>(options);
    dataCenter->SetLoggedIn(true);
    dataCenter->RefreshDevices(1);
  }
  quarnel::DataCenter& operator*() { return *dataCenter; }
  quarnel::DataCenter* operator->() { return dataCenter.get(); }
};

}  // namespace views_testing
