#include "core/store/weight_sample_store.h"

#include "core/store/device_store.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"

namespace quarnel {
namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS 重量采样 (仪表ID TEXT NOT NULL, 时间 INTEGER NOT NULL, 重量 INTEGER NOT NULL, "
    "PRIMARY KEY (仪表ID, 时间)) WITHOUT ROWID";
constexpr const char* kInsert = "INSERT OR REPLACE INTO 重量采样 (仪表ID, 时间, 重量) VALUES (?1, ?2, ?3)";
constexpr const char* kLoad = "SELECT 仪表ID, 时间, 重量 FROM 重量采样 WHERE 时间 >= ?1 ORDER BY 仪表ID, 时间";
constexpr const char* kPrune = "DELETE FROM 重量采样 WHERE 时间 < ?1";

}  // namespace

std::unique_ptr<WeightSampleStore> WeightSampleStore::Open(std::shared_ptr<DeviceStore> database) {
  if (!database || !database->IsOpen()) return nullptr;
  sqlite3* db = database->DatabaseHandle();
  auto create = PreparedStatement::Prepare(db, kCreate);
  if (!create || !database->Executor()->ExecuteStatement(*create, {})) return nullptr;
  std::unique_ptr<WeightSampleStore> store(new WeightSampleStore);
  store->insert_ = PreparedStatement::Prepare(db, kInsert);
  store->load_ = PreparedStatement::Prepare(db, kLoad);
  store->prune_ = PreparedStatement::Prepare(db, kPrune);
  if (!store->insert_ || !store->load_ || !store->prune_) return nullptr;  // a table of another layout
  store->database_ = std::move(database);
  return store;
}

WeightSampleStore::~WeightSampleStore() = default;

bool WeightSampleStore::Add(const std::vector<StoredWeight>& points) {
  if (points.empty()) return true;
  auto hold = database_->Executor()->Lock();
  if (!hold.Begin()) return false;
  for (const StoredWeight& p : points) {
    const std::vector<DbValue> values{p.instrumentId, p.time, int64_t{p.kg}};
    if (hold.Execute(*insert_, values) != 1) return false;  // rolled back as the hold ends
  }
  return hold.Commit();
}

bool WeightSampleStore::LoadSince(int64_t since, std::vector<StoredWeight>& out) {
  QueryRows rows;
  const DbValue from{since};
  if (!database_->Executor()->RunQuery(*load_, {&from, 1}, rows)) return false;
  for (const auto& row : rows.rows) {
    if (row.size() != 3 || row[0].storage != QueryCell::Storage::kText ||
        row[1].storage != QueryCell::Storage::kInteger || row[2].storage != QueryCell::Storage::kInteger)
      continue;  // a row written by someone else: not ours to read
    out.push_back({row[0].text, row[1].integer, static_cast<int32_t>(row[2].integer)});
  }
  return true;
}

std::optional<int> WeightSampleStore::PruneBefore(int64_t before) {
  const DbValue at{before};
  return database_->Executor()->ExecuteStatement(*prune_, {&at, 1});
}

}  // namespace quarnel
