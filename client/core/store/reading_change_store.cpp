#include "core/store/reading_change_store.h"

#include "core/store/db_value.h"
#include "core/store/device_store.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"

namespace quarnel {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS \"读数变化\" (\"服务器\" TEXT NOT NULL, \"仪表SN号\" TEXT NOT NULL, "
    "\"当前余量\" INTEGER NOT NULL, \"变化时间\" INTEGER NOT NULL, PRIMARY KEY (\"服务器\", \"仪表SN号\"))";
constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO \"读数变化\" (\"服务器\", \"仪表SN号\", \"当前余量\", \"变化时间\") "
    "VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kLoadSql =
    "SELECT \"仪表SN号\", \"当前余量\", \"变化时间\" FROM \"读数变化\" WHERE \"服务器\" = ?1";

int64_t IntegerOf(const QueryCell& cell) {
  return cell.storage == QueryCell::Storage::kInteger ? cell.integer : 0;
}

}  // namespace

std::unique_ptr<ReadingChangeStore> ReadingChangeStore::Open(std::shared_ptr<DeviceStore> database) {
  if (!database || !database->IsOpen()) return nullptr;
  sqlite3* db = database->DatabaseHandle();
  auto create = PreparedStatement::Prepare(db, kCreateSql);
  if (!create || !database->Executor()->ExecuteStatement(*create, {})) return nullptr;
  std::unique_ptr<ReadingChangeStore> store(new ReadingChangeStore);
  store->upsert_ = PreparedStatement::Prepare(db, kUpsertSql);
  store->load_ = PreparedStatement::Prepare(db, kLoadSql);
  if (!store->upsert_ || !store->load_) return nullptr;  // a table of another layout
  store->database_ = std::move(database);
  return store;
}

ReadingChangeStore::~ReadingChangeStore() = default;

bool ReadingChangeStore::Load(std::string_view server, std::vector<ReadingChange>& out) {
  out.clear();
  QueryRows rows;
  const DbValue key{std::string(server)};
  if (!database_->Executor()->RunQuery(*load_, {&key, 1}, rows)) return false;
  for (const std::vector<QueryCell>& row : rows.rows) {
    if (row.size() != 3 || row[0].storage != QueryCell::Storage::kText) continue;
    out.push_back({row[0].text, static_cast<int32_t>(IntegerOf(row[1])), IntegerOf(row[2])});
  }
  return true;
}

bool ReadingChangeStore::Save(std::string_view server, const std::vector<ReadingChange>& changes) {
  if (changes.empty()) return true;
  StatementExecutor::Hold hold = database_->Executor()->Lock();
  if (!hold.Begin()) return false;
  for (const ReadingChange& change : changes) {
    const std::vector<DbValue> values{std::string(server), change.instrumentId, int64_t{change.remaining},
                                      change.changedAt};
    if (!hold.Execute(*upsert_, values)) return false;  // rolled back with the hold
  }
  return hold.Commit();
}

}  // namespace quarnel
