#pragma once
// Device records handed out once per account: the 20-byte and the 256-byte
// records. A record is pending for an account until the account acknowledges
// the answer that carried it.
#include <cstdint>
#include <vector>

#include "store/database.h"

namespace sandrel {

enum class RecordKind { kShort = 1, kLong = 2 };

struct StoredRecord {
  int64_t id = 0;
  std::vector<uint8_t> bytes;
};

class RecordStore {
 public:
  explicit RecordStore(Database& db) : db_(db) {}

  int64_t Add(int64_t deviceId, RecordKind kind, const std::vector<uint8_t>& bytes);
  // The oldest records of the given devices not yet delivered to the account.
  std::vector<StoredRecord> Pending(int64_t accountId, RecordKind kind, const std::vector<int64_t>& deviceIds,
                                    int limit);
  void MarkDelivered(int64_t accountId, const std::vector<int64_t>& recordIds);
  // Drops records older than the newest `keep` of each kind.
  void Trim(int keep);

 private:
  Database& db_;
};

}  // namespace sandrel
