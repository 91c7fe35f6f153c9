/*
 * Wraps one SQLite connection. The constructor opens the file in WAL mode and applies a schema
 * that can run again without effect. Prepare hands out Statements that, when destroyed, return
 * their handle to an idle map keyed by SQL text, so later uses of the same text skip compilation.
 * Transaction uses a named savepoint so that transactions can nest. Failures from open, prepare,
 * step and exec all surface as DatabaseError.
 */
#include "store/database.h"

#include <stdexcept>

namespace sandrel {
namespace {

// Every statement is IF NOT EXISTS or INSERT OR IGNORE, so running it on an existing file changes
// nothing; the 'revision' row, starting at 0, backs NextRevision.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO meta (key, value) VALUES ('revision', 0);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_salt BLOB NOT NULL,
  password_hash BLOB NOT NULL,
  kind INTEGER NOT NULL,
  parent_id INTEGER NOT NULL DEFAULT 0,
  company TEXT NOT NULL DEFAULT '',
  contact TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  disabled INTEGER NOT NULL DEFAULT 0,
  user_limit INTEGER NOT NULL DEFAULT 0,
  last_login INTEGER NOT NULL DEFAULT 0,
  change_date INTEGER NOT NULL DEFAULT 0,
  revision INTEGER NOT NULL DEFAULT 0,
  online INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS devices (
  id INTEGER PRIMARY KEY,
  instrument_id BLOB NOT NULL UNIQUE,
  owner_id INTEGER NOT NULL,
  address TEXT NOT NULL DEFAULT '',
  company TEXT NOT NULL DEFAULT '',
  site TEXT NOT NULL DEFAULT '',
  tank_no TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  mortar_type TEXT NOT NULL DEFAULT '',
  alarm_weight INTEGER NOT NULL DEFAULT 0,
  capacity INTEGER NOT NULL DEFAULT 0,
  weight INTEGER NOT NULL DEFAULT 0,
  latitude REAL NOT NULL DEFAULT 0,
  longitude REAL NOT NULL DEFAULT 0,
  online INTEGER NOT NULL DEFAULT 0,
  long_offline INTEGER NOT NULL DEFAULT 0,
  info_time INTEGER NOT NULL DEFAULT 0,
  revision INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS devices_owner ON devices (owner_id, id);
CREATE TABLE IF NOT EXISTS assignments (
  account_id INTEGER NOT NULL,
  device_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  PRIMARY KEY (account_id, device_id)
);
CREATE TABLE IF NOT EXISTS records (
  id INTEGER PRIMARY KEY,
  device_id INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  bytes BLOB NOT NULL
);
CREATE INDEX IF NOT EXISTS records_device ON records (kind, device_id, id);
CREATE TABLE IF NOT EXISTS deliveries (
  record_id INTEGER NOT NULL,
  account_id INTEGER NOT NULL,
  PRIMARY KEY (record_id, account_id)
);
CREATE TABLE IF NOT EXISTS dispensing (
  device_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (device_id, day)
);
CREATE TABLE IF NOT EXISTS samples (
  device_id INTEGER NOT NULL,
  time INTEGER NOT NULL,
  weight INTEGER NOT NULL,
  value INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS samples_device_time ON samples (device_id, time);
)sql";

}  // namespace

// Copying is deleted and no move is declared, so Prepare's return relies on guaranteed copy
// elision, and each handle is released exactly once.
Statement::~Statement() { owner_.Release(stmt_); }

Statement& Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may change or be destroyed before
  // the statement runs.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindBlob(int index, const uint8_t* bytes, size_t count) {
  sqlite3_bind_blob(stmt_, index, bytes, static_cast<int>(count), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Any other result, such as a constraint violation or a lock still busy after the 2 s timeout,
  // throws without resetting; the destructor's Release resets later.
  throw DatabaseError(std::string("step: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
}

void Statement::Run() {
  // Rows from a statement that returns some are stepped over and discarded.
  while (Step()) {
  }
  Reset();
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  // A NULL column gives an empty string. The byte count is read after sqlite3_column_text, as
  // SQLite requires, and keeps embedded zero bytes.
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
           : std::string();
}

std::vector<uint8_t> Statement::Blob(int column) const {
  const auto bytes = BlobView(column);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::span<const uint8_t> Statement::BlobView(int column) const {
  // The pointer is fetched before the byte count, as SQLite requires; a NULL or zero-length blob
  // gives an empty span.
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::span<const uint8_t>(p, static_cast<size_t>(n)) : std::span<const uint8_t>();
}

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 normally returns a handle even when it fails, and that handle must still be
    // closed; a null handle means allocation failed.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DatabaseError("open " + path + ": " + message);
  }
  // A lock held by another connection is waited on for up to 2000 ms before a step fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  try {
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    CreateSchema();
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() {
  // sqlite3_close refuses to close while statements remain unfinalized, so the idle ones are
  // finalized first.
  for (const auto& [sql, stmt] : idle_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

Statement Database::Prepare(const char* sql) {
  // The lookup needs identical text; a borrowed copy is out of the map until its Statement ends,
  // and a second borrow of the same text then compiles anew.
  const auto it = idle_.find(sql);
  if (it != idle_.end()) {
    sqlite3_stmt* stmt = it->second;
    idle_.erase(it);
    return Statement(*this, stmt);
  }
  sqlite3_stmt* stmt = nullptr;
  // A length of -1 reads up to the terminating zero, and only the first statement in the text is
  // compiled; PERSISTENT tells SQLite the statement will be kept and reused.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db_));
  }
  return Statement(*this, stmt);
}

// Back to the idle set, reset and unbound; a second copy of the same SQL
// (one borrowed while the other was in use) is finalized.
void Database::Release(sqlite3_stmt* stmt) {
  if (!stmt) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // sqlite3_sql returns the text the statement was prepared from, which is the key Prepare looks
  // up.
  if (!idle_.emplace(sqlite3_sql(stmt), stmt).second) sqlite3_finalize(stmt);
}

void Database::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(message);
  }
}

void Database::CreateSchema() { Exec(kSchema); }

int64_t Database::NextRevision() {
  // Example: a stored 41 becomes 42 and 42 is returned; the first call on a new database returns
  // 1.
  Prepare("UPDATE meta SET value = value + 1 WHERE key = 'revision'").Run();
  auto read = Prepare("SELECT value FROM meta WHERE key = 'revision'");
  read.Step();
  return read.Int(0);
}

// A savepoint rather than BEGIN: it nests, so a caller may wrap several
// transactions in one outer savepoint and roll them all back.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("SAVEPOINT tx"); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      // ROLLBACK TO leaves the savepoint open, so RELEASE follows to remove it; errors are
      // swallowed because a destructor must not throw.
      db_.Exec("ROLLBACK TO tx; RELEASE tx");
    } catch (const DatabaseError&) {
    }
  }
}

void Transaction::Commit() {
  // Releasing the outermost savepoint commits it; releasing a nested one merges it into the
  // enclosing one, which then decides. If this throws, done_ stays false and the destructor rolls
  // back.
  db_.Exec("RELEASE tx");
  done_ = true;
}

}  // namespace sandrel
