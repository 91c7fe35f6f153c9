#pragma once
// The local device table: a per-run copy of the device list in an encrypted
// database file, filled from live device records and device information
// records, read back sorted or by tank number.
//
// The owner opens the store before handing it to other threads; from then on
// every operation may be called from any thread. Statements (and the rows of
// a query) go through one executor whose lock serialises them. Without an
// open connection every operation fails: false, an empty list, an empty
// record.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/store/device_record.h"
#include "core/store/device_time.h"

struct sqlite3;

namespace quarnel {

class DatabaseConnection;
class DeviceStatements;
class StatementExecutor;

// "DataBase/Database.db" below the current working directory.
std::filesystem::path DefaultDeviceStorePath();

class DeviceStore {
 public:
  explicit DeviceStore(LocalTimeConverter toLocal = SystemLocalTime);
  ~DeviceStore();
  DeviceStore(const DeviceStore&) = delete;
  DeviceStore& operator=(const DeviceStore&) = delete;

  // Creates the folder, the file and the table when missing. Returns at once
  // with true when already open. A wrong password fails and keeps nothing.
  bool OpenDeviceStore(const std::filesystem::path& path, std::string_view password);
  bool IsOpen() const { return statements_ != nullptr; }
  // Changes whenever a write has changed rows; the same value twice means
  // the rows read after the first are still the rows. 0 while not open.
  uint64_t Revision() const;
  // The open database and its executor, for the tables kept beside the
  // device table (the alarms); nullptr while closed.
  sqlite3* DatabaseHandle() const;
  StatementExecutor* Executor() const { return IsOpen() ? executor_.get() : nullptr; }

  bool ClearDevices();
  // The first row with this tank number, or a new (empty) record.
  DeviceRecord FindDeviceByTank(std::string_view tankNo);
  // All rows in ascending order of the named column, one of the 15 named
  // columns; any other name gives an empty list and false.
  bool LoadDevices(std::vector<DeviceRecord>& list, std::string_view orderColumn);

  // Refreshes position, remaining weight and online state of the device's
  // row, or inserts the row when the device has none yet.
  bool UpdateLiveValues(const uint8_t* gprsBaseInfo);
  // The same for count records back to back, in one transaction: all or none.
  bool UpdateLiveValuesBatch(const uint8_t* records, int count);
  bool InsertFromLive(const uint8_t* gprsBaseInfo);

  // Refreshes the descriptive columns of the device's row, or inserts it.
  bool UpdateInfoValues(const uint8_t* deviceInfo);
  bool UpdateInfoValuesBatch(const uint8_t* records, int count);
  bool InsertFromInfo(const uint8_t* deviceInfo);

 private:
  LocalTimeConverter toLocal_;
  std::unique_ptr<DatabaseConnection> connection_;
  std::unique_ptr<StatementExecutor> executor_;
  std::unique_ptr<DeviceStatements> statements_;
};

}  // namespace quarnel
