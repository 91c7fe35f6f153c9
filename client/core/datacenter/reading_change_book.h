#pragma once
// When each tank's remaining weight last changed as this program saw it,
// and which online tanks have shown the same weight for too long. Kept
// across runs in the local database (ReadingChangeStore); the book says
// which entries changed so that only those are written.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/store/reading_change_store.h"

namespace quarnel {

class ReadingChangeBook {
 public:
  // Starts over with the kept entries of the session's server.
  void Begin(const std::vector<ReadingChange>& kept);
  // Takes the weights of a current device list seen at now: a tank seen for
  // the first time or with another weight than before changed at now.
  // Returns the entries that changed (to be kept).
  std::vector<ReadingChange> See(const std::vector<DeviceRow>& rows, int64_t now);
  // Fills the rows' time of the last change and the stuck mark.
  void Mark(std::vector<DeviceRow>& rows, int64_t now, int32_t stuckHours) const;

 private:
  std::unordered_map<std::string, ReadingChange> byId_;
};

// An online tank with a weight that has not changed for stuckHours: its
// instrument has probably stopped reporting. Offline tanks and readings that
// are not weights are not marked.
bool ReadingStuck(const DeviceRow& row, int64_t now, int32_t stuckHours);

}  // namespace quarnel
