#include "core/datacenter/reading_change_book.h"

namespace quarnel {

void ReadingChangeBook::Begin(const std::vector<ReadingChange>& kept) {
  byId_.clear();
  for (const ReadingChange& change : kept) byId_.insert_or_assign(change.instrumentId, change);
}

std::vector<ReadingChange> ReadingChangeBook::See(const std::vector<DeviceRow>& rows, int64_t now) {
  std::vector<ReadingChange> changed;
  for (const DeviceRow& row : rows) {
    auto [entry, added] = byId_.try_emplace(row.instrumentId, ReadingChange{row.instrumentId, row.remaining, now});
    if (!added) {
      if (entry->second.remaining == row.remaining) continue;
      entry->second.remaining = row.remaining;
      entry->second.changedAt = now;
    }
    changed.push_back(entry->second);
  }
  return changed;
}

void ReadingChangeBook::Mark(std::vector<DeviceRow>& rows, int64_t now, int32_t stuckHours) const {
  for (DeviceRow& row : rows) {
    const auto found = byId_.find(row.instrumentId);
    row.weightChangedAt = found == byId_.end() ? 0 : found->second.changedAt;
    row.readingStuck = ReadingStuck(row, now, stuckHours);
  }
}

bool ReadingStuck(const DeviceRow& row, int64_t now, int32_t stuckHours) {
  if (!row.online || row.longOffline != 0 || row.remaining < 0 || row.weightChangedAt == 0) return false;
  return now - row.weightChangedAt >= int64_t{stuckHours} * 3600;
}

}  // namespace quarnel
