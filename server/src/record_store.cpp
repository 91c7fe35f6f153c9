/*
 * Stores record blobs per device and kind and tracks, in deliveries, which account has received
 * which record. Pending selects a page of undelivered records for a set of devices, and the caller
 * confirms it afterwards with MarkDelivered. Trim bounds each kind's records and drops deliveries
 * that no longer point at a record.
 */
#include "record_store.h"

namespace sandrel {

RecordStore::RecordStore(Database& db) : db_(db) {
  // The temporary table exists only on this connection; Pending refills it on every call.
  db_.Exec("CREATE TEMP TABLE IF NOT EXISTS wanted_devices (id INTEGER PRIMARY KEY)");
}

int64_t RecordStore::Add(int64_t deviceId, RecordKind kind, const std::vector<uint8_t>& bytes) {
  auto s = db_.Prepare("INSERT INTO records (device_id, kind, bytes) VALUES (?1, ?2, ?3)");
  s.Bind(1, deviceId).Bind(2, static_cast<int>(kind)).BindBlob(3, bytes.data(), bytes.size()).Run();
  return db_.LastInsertId();
}

std::vector<StoredRecord> RecordStore::Pending(int64_t accountId, RecordKind kind,
                                               const std::vector<int64_t>& deviceIds, int limit) {
  std::vector<StoredRecord> out;
  // An empty device list or a non-positive limit returns nothing without touching the database.
  if (deviceIds.empty() || limit <= 0) return out;
  db_.Prepare("DELETE FROM wanted_devices").Run();
  // OR IGNORE makes a device id repeated in the list harmless against the primary key.
  auto insert = db_.Prepare("INSERT OR IGNORE INTO wanted_devices (id) VALUES (?1)");
  for (int64_t id : deviceIds) insert.Bind(1, id).Run();
  auto s = db_.Prepare(
      "SELECT r.id, r.bytes FROM records r JOIN wanted_devices w ON w.id = r.device_id "
      "WHERE r.kind = ?1 AND NOT EXISTS (SELECT 1 FROM deliveries d WHERE d.record_id = r.id AND d.account_id = ?2) "
      "ORDER BY r.id LIMIT ?3");
  s.Bind(1, static_cast<int>(kind)).Bind(2, accountId).Bind(3, limit);
  while (s.Step()) out.push_back({s.Int(0), s.Blob(1)});
  return out;
}

void RecordStore::MarkDelivered(int64_t accountId, const std::vector<int64_t>& recordIds) {
  auto s = db_.Prepare("INSERT OR IGNORE INTO deliveries (record_id, account_id) VALUES (?1, ?2)");
  for (int64_t id : recordIds) s.Bind(1, id).Bind(2, accountId).Run();
}

void RecordStore::Trim(int keep) {
  for (int kind : {1, 2}) {
    // Example: keep 3 and ids 1 to 5 of one kind; OFFSET 3 picks id 2, so ids 1 and 2 go. With no
    // more than keep rows the subquery is NULL and nothing is deleted.
    auto s = db_.Prepare(
        "DELETE FROM records WHERE kind = ?1 AND id <= (SELECT id FROM records WHERE kind = ?1 ORDER BY id DESC "
        "LIMIT 1 OFFSET ?2)");
    s.Bind(1, kind).Bind(2, keep).Run();
  }
  // Runs after both kinds are trimmed, so deliveries of every removed record go too.
  db_.Exec("DELETE FROM deliveries WHERE record_id NOT IN (SELECT id FROM records)");
}

}  // namespace sandrel
