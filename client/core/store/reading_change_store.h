#pragma once
// When each tank's remaining weight last changed as this program saw it:
// the table "读数变化" in the database file of the device table, beside the
// kept alarms. Unlike the device table it is kept across runs, so a reading
// that stopped moving is recognised however often the program restarts.
// Rows are per server and instrument ID.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class DeviceStore;
class PreparedStatement;

struct ReadingChange {
  std::string instrumentId;  // "86 10 5B 6D A9 56 00 01"
  int32_t remaining = 0;     // the weight last seen, kg
  int64_t changedAt = 0;     // seconds since 1970 UTC: when it took that value

  friend bool operator==(const ReadingChange&, const ReadingChange&) = default;
};

class ReadingChangeStore {
 public:
  // Creates the table when missing. nullptr when the device store is not
  // open or a table of that name has another layout.
  static std::unique_ptr<ReadingChangeStore> Open(std::shared_ptr<DeviceStore> database);
  ~ReadingChangeStore();
  ReadingChangeStore(const ReadingChangeStore&) = delete;
  ReadingChangeStore& operator=(const ReadingChangeStore&) = delete;

  // The rows of one server.
  bool Load(std::string_view server, std::vector<ReadingChange>& out);
  // Writes the given rows of one server in one transaction, each replacing
  // the row of its instrument ID.
  bool Save(std::string_view server, const std::vector<ReadingChange>& changes);

 private:
  ReadingChangeStore() = default;

  std::shared_ptr<DeviceStore> database_;  // declared first: outlives the statements
  std::unique_ptr<PreparedStatement> upsert_, load_;
};

}  // namespace quarnel
