#include "store/record_store.h"

#include <string>

namespace sandrel {

namespace {

// The ids as a JSON array, which the query reads with json_each: one bound
// value however many devices an account sees.
std::string JsonArray(const std::vector<int64_t>& ids) {
  std::string text = "[";
  for (const int64_t id : ids) {
    if (text.size() > 1) text += ',';
    text += std::to_string(id);
  }
  return text + "]";
}

}  // namespace

int64_t RecordStore::Add(int64_t deviceId, RecordKind kind, const std::vector<uint8_t>& bytes) {
  auto s = db_.Prepare("INSERT INTO records (device_id, kind, bytes) VALUES (?1, ?2, ?3)");
  s.Bind(1, deviceId).Bind(2, static_cast<int>(kind)).BindBlob(3, bytes.data(), bytes.size()).Run();
  return db_.LastInsertId();
}

std::vector<StoredRecord> RecordStore::Pending(int64_t accountId, RecordKind kind,
                                               const std::vector<int64_t>& deviceIds, int limit) {
  std::vector<StoredRecord> out;
  if (deviceIds.empty() || limit <= 0) return out;
  auto s = db_.Prepare(
      "SELECT r.id, r.bytes FROM records r "
      "WHERE r.kind = ?1 AND r.device_id IN (SELECT value FROM json_each(?4)) "
      "AND NOT EXISTS (SELECT 1 FROM deliveries d WHERE d.record_id = r.id AND d.account_id = ?2) "
      "ORDER BY r.id LIMIT ?3");
  s.Bind(1, static_cast<int>(kind)).Bind(2, accountId).Bind(3, limit).Bind(4, JsonArray(deviceIds));
  while (s.Step()) out.push_back({s.Int(0), s.Blob(1)});
  return out;
}

void RecordStore::MarkDelivered(int64_t accountId, const std::vector<int64_t>& recordIds) {
  auto s = db_.Prepare("INSERT OR IGNORE INTO deliveries (record_id, account_id) VALUES (?1, ?2)");
  for (int64_t id : recordIds) s.Bind(1, id).Bind(2, accountId).Run();
}

void RecordStore::Trim(int keep) {
  for (int kind : {1, 2}) {
    auto s = db_.Prepare(
        "DELETE FROM records WHERE kind = ?1 AND id <= (SELECT id FROM records WHERE kind = ?1 ORDER BY id DESC "
        "LIMIT 1 OFFSET ?2)");
    s.Bind(1, kind).Bind(2, keep).Run();
  }
  db_.Exec("DELETE FROM deliveries WHERE record_id NOT IN (SELECT id FROM records)");
}

}  // namespace sandrel
