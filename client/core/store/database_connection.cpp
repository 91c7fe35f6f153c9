#include "core/store/database_connection.h"

#include <sqlcipher/sqlite3.h>

namespace quarnel {
namespace {

bool Run(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

std::unique_ptr<DatabaseConnection> DatabaseConnection::OpenConnection(
    const std::filesystem::path& path, std::string_view password) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // The key is the first thing the connection sees. sqlite3_key is what
  // PRAGMA key does, without putting the password into statement text.
  const bool opened =
      sqlite3_key(db, password.data(), static_cast<int>(password.size())) == SQLITE_OK &&
      Run(db, "SELECT count(*) FROM sqlite_master") &&
      // The table is a per-run cache, emptied at every start: a lost last
      // commit after a power cut costs nothing, a torn file would. WAL with
      // NORMAL sync keeps the file whole without a sync per commit.
      Run(db, "PRAGMA journal_mode=WAL") && Run(db, "PRAGMA synchronous=NORMAL");
  if (!opened) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<DatabaseConnection>(new DatabaseConnection(db));
}

DatabaseConnection::~DatabaseConnection() { sqlite3_close_v2(db_); }

}  // namespace quarnel
