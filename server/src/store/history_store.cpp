#include "store/history_store.h"

namespace sandrel {

void HistoryStore::AddDispensed(int64_t deviceId, int64_t day, int32_t amount) {
  auto s = db_.Prepare(
      "INSERT INTO dispensing (device_id, day, amount) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (device_id, day) DO UPDATE SET amount = amount + excluded.amount");
  s.Bind(1, deviceId).Bind(2, day).Bind(3, static_cast<int64_t>(amount)).Run();
}

std::vector<int32_t> HistoryStore::Dispensed(int64_t deviceId, int64_t firstDay, int days) {
  std::vector<int32_t> out(static_cast<size_t>(days > 0 ? days : 0), 0);
  if (days <= 0) return out;
  auto s = db_.Prepare("SELECT day, amount FROM dispensing WHERE device_id = ?1 AND day >= ?2 AND day < ?3");
  s.Bind(1, deviceId).Bind(2, firstDay).Bind(3, firstDay + days);
  while (s.Step()) out[static_cast<size_t>(s.Int(0) - firstDay)] = static_cast<int32_t>(s.Int(1));
  return out;
}

void HistoryStore::AddSample(int64_t deviceId, const WeightSample& sample) { AddSamples(deviceId, {sample}); }

void HistoryStore::AddSamples(int64_t deviceId, const std::vector<WeightSample>& samples) {
  auto s = db_.Prepare("INSERT INTO samples (device_id, time, weight, value) VALUES (?1, ?2, ?3, ?4)");
  for (const auto& sample : samples) {
    s.Bind(1, deviceId).Bind(2, sample.time).Bind(3, static_cast<int64_t>(sample.weight));
    s.Bind(4, static_cast<int64_t>(sample.value)).Run();
  }
}

std::vector<WeightSample> HistoryStore::Samples(int64_t deviceId, int64_t from, int64_t to, int limit) {
  auto s = db_.Prepare(
      "SELECT time, weight, value FROM samples WHERE device_id = ?1 AND time >= ?2 AND time <= ?3 "
      "ORDER BY time LIMIT ?4");
  s.Bind(1, deviceId).Bind(2, from).Bind(3, to).Bind(4, limit);
  std::vector<WeightSample> out;
  while (s.Step())
    out.push_back({s.Int(0), static_cast<int32_t>(s.Int(1)), static_cast<int32_t>(s.Int(2))});
  return out;
}

void HistoryStore::DropSamplesBefore(int64_t time) {
  db_.Prepare("DELETE FROM samples WHERE time < ?1").Bind(1, time).Run();
}

}  // namespace sandrel
