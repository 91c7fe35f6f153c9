#include "core/store/statement_executor.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace quarnel {
namespace {

ColumnKind KindOfDeclaredType(const char* declared) {
  if (!declared) return ColumnKind::kOther;
  std::string type(declared);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("BOOL")) return ColumnKind::kYesNo;
  if (has("DATE") || has("TIME")) return ColumnKind::kDateTime;
  if (has("INT")) return ColumnKind::kInteger;
  if (has("REAL") || has("DOUB") || has("FLOA")) return ColumnKind::kReal;
  if (has("CHAR") || has("TEXT") || has("CLOB")) return ColumnKind::kText;
  return ColumnKind::kOther;
}

// Fills a cell in place, so that a reused cell keeps its text's buffer.
void ReadCell(sqlite3_stmt* statement, int index, QueryCell& cell) {
  cell.storage = QueryCell::Storage::kNull;
  cell.integer = 0;
  cell.real = 0;
  cell.text.clear();
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      cell.storage = QueryCell::Storage::kInteger;
      cell.integer = sqlite3_column_int64(statement, index);
      break;
    case SQLITE_FLOAT:
      cell.storage = QueryCell::Storage::kReal;
      cell.real = sqlite3_column_double(statement, index);
      break;
    case SQLITE_TEXT: {
      cell.storage = QueryCell::Storage::kText;
      const auto* text = sqlite3_column_text(statement, index);
      cell.text.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, index)));
      break;
    }
    case SQLITE_BLOB:
      cell.storage = QueryCell::Storage::kBlob;
      break;
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<StatementExecutor> StatementExecutor::Create(sqlite3* db) {
  std::unique_ptr<StatementExecutor> executor(new StatementExecutor(db));
  executor->begin_ = PreparedStatement::Prepare(db, "BEGIN IMMEDIATE");
  executor->commit_ = PreparedStatement::Prepare(db, "COMMIT");
  executor->rollback_ = PreparedStatement::Prepare(db, "ROLLBACK");
  if (!executor->begin_ || !executor->commit_ || !executor->rollback_) return nullptr;
  return executor;
}

StatementExecutor::~StatementExecutor() = default;

std::optional<int> StatementExecutor::ExecuteStatement(PreparedStatement& statement,
                                                        std::span<const DbValue> params) {
  return Lock().Execute(statement, params);
}

bool StatementExecutor::RunQuery(PreparedStatement& statement, std::span<const DbValue> params,
                                  QueryRows& out) {
  return Lock().Query(statement, params, out);
}

std::optional<int> StatementExecutor::Hold::Execute(PreparedStatement& statement,
                                                     std::span<const DbValue> params) {
  if (!statement.Bind(params)) {
    statement.Reset();
    return std::nullopt;
  }
  // A row, if the statement yields any, is not wanted: only the count is.
  const int totalBefore = sqlite3_total_changes(owner_->db_);
  const int rc = sqlite3_step(statement.handle());
  std::optional<int> changed;
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) changed = sqlite3_changes(owner_->db_);
  // The connection's running total, unlike sqlite3_changes, stays as it is
  // for statements that change no rows (BEGIN, COMMIT, an update of nothing).
  if (sqlite3_total_changes(owner_->db_) != totalBefore) owner_->revision_.fetch_add(1, std::memory_order_acq_rel);
  statement.Reset();
  return changed;
}

bool StatementExecutor::Hold::Query(PreparedStatement& statement, std::span<const DbValue> params,
                                     QueryRows& out) {
  // The rows already in out are filled again where they are: a reader that
  // queries repeatedly with the same QueryRows allocates (and the heap
  // faults in) only what the last result did not have room for.
  out.columns.clear();
  if (!statement.Bind(params)) {
    statement.Reset();
    out.rows.clear();
    return false;
  }
  sqlite3_stmt* handle = statement.handle();
  const int columnCount = sqlite3_column_count(handle);
  for (int i = 0; i < columnCount; ++i) {
    out.columns.push_back(KindOfDeclaredType(sqlite3_column_decltype(handle, i)));
  }
  size_t used = 0;
  int rc;
  while ((rc = sqlite3_step(handle)) == SQLITE_ROW) {
    if (used == out.rows.size()) out.rows.emplace_back();
    std::vector<QueryCell>& row = out.rows[used++];
    row.resize(static_cast<size_t>(columnCount));
    for (int i = 0; i < columnCount; ++i) ReadCell(handle, i, row[static_cast<size_t>(i)]);
  }
  statement.Reset();
  out.rows.resize(rc == SQLITE_DONE ? used : 0);
  return rc == SQLITE_DONE;
}

bool StatementExecutor::Hold::Begin() {
  if (inTransaction_) return false;
  inTransaction_ = Execute(*owner_->begin_, {}).has_value();
  return inTransaction_;
}

bool StatementExecutor::Hold::Commit() {
  if (!inTransaction_) return false;
  if (!Execute(*owner_->commit_, {})) return false;  // still open: the destructor rolls back
  inTransaction_ = false;
  return true;
}

StatementExecutor::Hold::~Hold() {
  if (inTransaction_) Execute(*owner_->rollback_, {});
}

}  // namespace quarnel
